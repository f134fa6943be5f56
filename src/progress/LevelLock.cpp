#include "progress/LevelLock.h"

#include <string>

#include "common/LevelStarts.h"
#include "engine/Engine.h"
#include "progress/ProgressStore.h"

void LevelLock::OnCreate() {
    Lock::OnCreate();
    if (levelText) levelText->text = "LVL " + std::to_string(TargetLevel);
}

void LevelLock::OnEnable() {
    subscribedGame_ = engine::scene().FindObjectOfType<LevelStarts>();
    if (subscribedGame_) subscribedGame_->onStartLevel.Subscribe<&LevelLock::Unlock>(this);
}

void LevelLock::OnDisable() {
    // Through the remembered controller: asking for the instance here could make a new one while
    // the scene is being torn down.
    if (LevelStarts* game = subscribedGame_.get()) game->onStartLevel.Unsubscribe<&LevelLock::Unlock>(this);
    subscribedGame_.reset();
}

void LevelLock::Unlock() {
    if (static_cast<long long>(ProgressStore::Instance().LevelGame()) + 1 >= TargetLevel) UnlockSuccess();
}
