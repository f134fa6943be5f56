#pragma once
#include <SDL_audio.h>

#include "engine/Sound.h"

namespace platform {

// The computer's sound output through SDL audio, fed from the engine's mixer on SDL's audio thread.
// Without a device (none found, or SDL's audio cannot start) it stays closed and the game plays on
// in silence: that is logged, never an error. SDL_AUDIODRIVER picks the driver, as SDL reads it.
class AudioDevice {
public:
    explicit AudioDevice(engine::SoundMixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return device_ != 0; }

private:
    static void SDLCALL Fill(void* self, Uint8* stream, int bytes);

    engine::SoundMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;  // the audio subsystem, ours to stop
};

}  // namespace platform
