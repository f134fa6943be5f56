#pragma once
#include "engine/Ref.h"
#include "engine/Task.h"
#include "presentation/DisableSystem.h"

// Switches its object off after TimeDisable seconds of game time from each activation.
class DisableByTime : public DisableSystem {
public:
    float TimeDisable = 1;  // seconds
    // Status: game time since the last activation. Summed in double, as the engine's clocks are,
    // so sixty 1/60 s frames make a whole second and not a frame more.
    double Timer = 0;

    // Switches go off after time seconds of game time, unless this object is switched off first.
    void DisableObjectByTime(engine::GameObject& go, float time);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Task DisableLater(engine::Ref<engine::GameObject> go, float time);
};
