#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

// Sound is mono, 32-bit float samples in [-1, 1], at this rate everywhere.
inline constexpr int kSoundSampleRate = 48000;

using SoundClip = std::vector<float>;

// One tone of a synthesised clip: a sweep from startHz to endHz with a quick attack and an
// exponential fade, starting `start` seconds into the clip.
struct Tone {
    enum class Wave { Sine, Triangle, Square, Noise };
    double start = 0;
    double seconds = 0.1;
    float startHz = 440;
    float endHz = 440;
    float volume = 0.5f;
    Wave wave = Wave::Sine;
    float fade = 6;  // the fade's rate per second of the tone's length: higher ends sooner
};

// The clip of these tones played together, as long as the last one lasts. Deterministic: the noise
// comes from a fixed sequence, not from the game's random numbers.
SoundClip Synthesise(std::span<const Tone> tones);

// Mixes the clips being played for whatever pulls the sound: the window's audio device on its own
// thread, or a test's buffer. Play and Mix may be called from different threads. Nothing plays
// until something pulls: a headless run only holds the newest few clips.
class SoundMixer {
public:
    static constexpr size_t kMostVoices = 16;  // beyond this the oldest clip playing stops

    SoundMixer();
    void Play(std::shared_ptr<const SoundClip> clip);
    void StopAll();
    // Writes the next out.size() samples of every clip playing, summed and held within [-1, 1], and
    // moves them on; clips that end stop.
    void Mix(std::span<float> out);
    // The clips playing now, oldest first.
    std::vector<std::shared_ptr<const SoundClip>> Playing() const;

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        size_t position = 0;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace engine
