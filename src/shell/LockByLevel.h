#pragma once
#include "engine/Ref.h"
#include "engine/Render.h"
#include "shell/LockBase.h"

class MealtideGame;

// Opens at the level start where the shown level reaches TargetLevel. It listens to level starts
// only while closed (its object active).
class LockByLevel : public LockBase {
public:
    int TargetLevel = 10;  // shown level (stored level + 1)
    engine::TextMesh* levelText = nullptr;  // optional: "LVL " + TargetLevel

    void OnClick_Unlock() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<MealtideGame> subscribedGame_;  // the controller whose level starts we listen to
};
