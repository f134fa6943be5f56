/*
 * Retries the opening at level starts; success deactivates the object, which also ends its
 * listening.
 */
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
    levelStarts_.Subscribe<&LevelLock::Unlock>(this);
}

void LevelLock::OnDisable() {
    levelStarts_.Unsubscribe<&LevelLock::Unlock>(this);
}

void LevelLock::Unlock() {
    // Widened so the + 1 cannot overflow; a stored level of 9 meets a TargetLevel of 10.
    if (static_cast<long long>(ProgressStore::Instance().LevelGame()) + 1 >= TargetLevel) UnlockSuccess();
}
