#include "shell/LockByLevel.h"

#include <string>

#include "level/MealtideGame.h"
#include "shell/DataManager.h"

void LockByLevel::OnCreate() {
    LockBase::OnCreate();
    if (levelText) levelText->text = "LVL " + std::to_string(TargetLevel);
}

void LockByLevel::OnEnable() {
    subscribedGame_ = &MealtideGame::Instance();
    subscribedGame_->onStartLevel.Subscribe<&LockByLevel::OnClick_Unlock>(this);
}

void LockByLevel::OnDisable() {
    // Through the remembered controller: asking for the instance here could make a new one while
    // the scene is being torn down.
    if (MealtideGame* game = subscribedGame_.get()) game->onStartLevel.Unsubscribe<&LockByLevel::OnClick_Unlock>(this);
    subscribedGame_.reset();
}

void LockByLevel::OnClick_Unlock() {
    if (static_cast<long long>(DataManager::Instance().LevelGame()) + 1 >= TargetLevel) UnlockSuccess();
}
