#include "settings/AudioManager.h"

#include "engine/Engine.h"
#include "settings/FirstRun.h"

namespace {
const char* const kAudioKey = "audio";
const char* const kFirstRunKey = "f_audio";
}  // namespace

thread_local engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::OnCreate() {
    Instance = this;
    ClipOf(SoundEffect::ButtonPress);  // all of them, now rather than at the first sound
    TurnOnAtFirstRun(kFirstRunKey, [this] { SetAudio(); });
}

void AudioManager::Start() {
    isAudio = engine::settings().GetInt(kAudioKey) != 0;
    ShowSwitch();
}

void AudioManager::SetAudio() {
    isAudio = !isAudio;
    if (!isAudio) engine::sound().StopAll();
    ShowSwitch();
    engine::settings().SetInt(kAudioKey, isAudio ? 1 : 0);
}

void AudioManager::Play(SoundEffect effect) {
    // A replay run ahead is not heard: its sounds would all come in one frame.
    if (Instance && Instance->isAudio && !engine::engine().runningAhead()) engine::sound().Play(ClipOf(effect));
}

void AudioManager::ShowSwitch() {
    if (audioBtn) audioBtn->sprite = isAudio ? audioSpr : notaudioSpr;
}
