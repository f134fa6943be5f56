#pragma once
#include "engine/Ref.h"
#include "engine/Render.h"
#include "progress/Lock.h"

class LevelStarts;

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
    engine::Ref<LevelStarts> subscribedGame_;  // the controller whose level starts we listen to
};
