#pragma once
#include "common/GenericSingleton.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Task.h"
#include "engine/Ui.h"

// The vibration switch of the settings panel, kept in stored settings ("vibration", 1 = on), and the
// pulse gate: while switched on, one pulse window of 0.25 s of real time at a time, opened by a short
// pulse of the engine's motor; pulses asked for while a window is open are dropped.
class VibrationManager : public GenericSingleton<VibrationManager> {
public:
    bool isVibration = false;  // status: a pulse window is open
    bool canVibrate = false;  // the switch; before the first run its value comes from the scene
    // References.
    engine::Sprite vibrationSpr;     // button image while on
    engine::Sprite notvibrationSpr;  // button image while off
    engine::Ref<engine::Image> vibrationBtn;

    // The vibration button: flips the switch, shows it and stores it.
    void ToggleVibration();
    // Opens a pulse window when switched on and none is open.
    void Vibration();
    // A pulse of the scene's manager, if it has one: a customer set off, a level won or lost.
    static void Pulse();
    engine::Task Vibrate();

protected:
    // Gives the first-run value once per install ("f_vibration"). Takes no slot: Instance finds
    // this manager by its scene search.
    void OnCreate() override;
    // Reads the stored switch, after every object's creation step.
    void Start() override;

private:
    void SetButtonSprite(bool vibrationEnabled);
};
