#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "settings/SoundEffect.h"

// The sound switch of the settings panel, kept in stored settings ("audio", 1 = on), and the way the
// game plays its sound effects, which the switch mutes. A fresh install starts with the switch
// flipped from its scene value.
class AudioManager : public engine::Behaviour {
public:
    static thread_local engine::Ref<AudioManager> Instance;  // the manager created last on this thread

    bool isAudio = false;  // the switch; before the first run its value comes from the scene
    // References.
    engine::Sprite audioSpr;     // button image while on
    engine::Sprite notaudioSpr;  // button image while off
    engine::Ref<engine::Image> audioBtn;

    // The sound button: flips the switch, shows it and stores it; switched off, what plays stops.
    void SetAudio();
    // Plays the effect unless the switch is off, there is no manager or the engine runs ahead.
    static void Play(SoundEffect effect);

protected:
    // Gives the first-run value once per install ("f_audio") and has the effects synthesised.
    void OnCreate() override;
    // Reads the stored switch, after every object's creation step.
    void Start() override;

private:
    void ShowSwitch();
};
