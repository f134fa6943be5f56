#pragma once
#include "common/LevelStarts.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "progress/Lock.h"

// Opens at the level start where the shown level reaches TargetLevel. It listens to level starts
// only while closed (its object active).
class LevelLock : public Lock {
public:
    int TargetLevel = 10;  // shown level (stored level + 1)
    engine::TextMesh* levelText = nullptr;  // optional: "LVL " + TargetLevel

    void Unlock() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LevelStartsListening levelStarts_;
};
