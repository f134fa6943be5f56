#include "platform/AudioDevice.h"

#include <SDL.h>
#ifdef __linux__
#include <dlfcn.h>
#endif

#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr Uint16 kBufferFrames = 1024;  // about 21 ms at 48 kHz: short for effects, safe from gaps

#ifdef __linux__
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

// Whether the kernel has a sound card for ALSA; a file that is not there means none.
bool KernelHasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}
#endif

// The drivers SDL is to try, or "" for its own choice. Without a sound card ALSA finds nothing,
// yet SDL leaves a thread polling for cards that stops only at its next tenth-of-a-second tick,
// and the game would close that much later: then only the sound servers are tried. Disk and dummy
// play to no one, and SDL takes them only when asked.
std::string DriversToTry() {
#ifdef __linux__
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || KernelHasSoundCard()) return "";  // a chosen driver stands
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string_view name = SDL_GetAudioDriver(i);
        if (name == "alsa" || name == "disk" || name == "dummy") continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(name);
    }
    return drivers.empty() ? "none" : drivers;  // "none" names no driver: SDL starts none
#else
    return "";
#endif
}

}  // namespace

AudioDevice::AudioDevice(engine::SoundMixer& mixer) : mixer_(mixer) {
#ifdef __linux__
    SilenceAlsaMessages();
#endif
    const std::string drivers = DriversToTry();
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!drivers.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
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
