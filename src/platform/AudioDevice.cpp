#include "platform/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <span>
#include <string>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr Uint16 kBufferFrames = 1024;  // about 21 ms at 48 kHz: short for effects, safe from gaps

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a computer without a sound card, ALSA's library prints its search for one to stderr while SDL
// tries it. SDL loads the library at run time, so its message handler is set the same way, in the
// one copy both use; the handle stays open for SDL.
void SilenceAlsaMessages() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // then SDL has no ALSA to try either
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaMessage);
}

}  // namespace

AudioDevice::AudioDevice(engine::SoundMixer& mixer) : mixer_(mixer) {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("no sound: ") + SDL_GetError());
        return;
    }
    started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = engine::kSoundSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        engine::Log::Info(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<AudioDevice*>(self)->mixer_.Mix(std::span<float>(samples, static_cast<size_t>(bytes) / sizeof(float)));
}

}  // namespace platform
