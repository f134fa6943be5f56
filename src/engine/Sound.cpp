/*
 * Renders tones into sample buffers ahead of time, then adds up the buffers being played whenever
 * output is pulled. A finished clip is shared and read-only, so one clip can play several times at
 * once, each voice keeping its own position. The mutex guards the voice list, which stays in
 * starting order from Play through Mix.
 */
#include "engine/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr double kAttackSeconds = 0.004;  // long enough not to click, short enough to sound struck

// Phase counts whole cycles, and only its fraction shapes the wave. Noise ignores phase and
// advances the caller's state instead.
float Wave(Tone::Wave wave, double phase, uint32_t& noise) {
    const double turn = phase - std::floor(phase);
    switch (wave) {
        case Tone::Wave::Sine: return static_cast<float>(std::sin(glm::two_pi<double>() * turn));
        case Tone::Wave::Triangle: return static_cast<float>(4 * std::abs(turn - 0.5) - 1);
        case Tone::Wave::Square: return turn < 0.5 ? 0.6f : -0.6f;  // quieter: it is all edges
        case Tone::Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly and map to [-1, 1).
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
    }
    return 0;
}

}  // namespace

SoundClip Synthesise(std::span<const Tone> tones) {
    double length = 0;
    for (const Tone& tone : tones) length = std::max(length, tone.start + tone.seconds);
    SoundClip clip(static_cast<size_t>(std::ceil(length * kSoundSampleRate)), 0.0f);
    // Shared by all tones, so a second noise tone continues the sequence instead of repeating it.
    uint32_t noise = 22222;
    for (const Tone& tone : tones) {
        const auto first = static_cast<size_t>(tone.start * kSoundSampleRate);
        const auto count = static_cast<size_t>(tone.seconds * kSoundSampleRate);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < clip.size(); ++i) {
            const double t = static_cast<double>(i) / kSoundSampleRate;
            const double along = t / tone.seconds;
            const double hz = tone.startHz + (tone.endHz - tone.startHz) * along;
            // Summing per-sample steps keeps the wave continuous while the pitch sweeps.
            phase += hz / kSoundSampleRate;
            const double attack = std::min(1.0, t / kAttackSeconds);
            // The fade, and a last ramp to zero so that the tone never ends on a step.
            const double envelope = attack * std::exp(-tone.fade * along) * std::min(1.0, (1 - along) * 20);
            // Overlapping tones may sum past 1 here; Mix does the clamping.
            clip[first + i] += tone.volume * static_cast<float>(envelope) * Wave(tone.wave, phase, noise);
        }
    }
    return clip;
}

SoundMixer::SoundMixer() {
    voices_.reserve(kMostVoices);  // a game's sound effects then never allocate, the first neither
}

void SoundMixer::Play(std::shared_ptr<const SoundClip> clip) {
    // Mix relies on every voice having samples left, so an empty clip never becomes one.
    if (!clip || clip->empty()) return;
    const std::lock_guard lock(mutex_);
    if (voices_.size() >= kMostVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), 0});
}

void SoundMixer::StopAll() {
    const std::lock_guard lock(mutex_);
    voices_.clear();
}

void SoundMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        // Cannot wrap below zero, because finished voices are erased before Mix returns.
        const size_t count = std::min(out.size(), voice.clip->size() - voice.position);
        for (size_t i = 0; i < count; ++i) out[i] += (*voice.clip)[voice.position + i];
        voice.position += count;
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.clip->size(); });
    // Clamped only after all voices are summed: 0.8 + 0.7 - 0.6 gives 0.9, where clamping at each
    // step would give 0.4.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

std::vector<std::shared_ptr<const SoundClip>> SoundMixer::Playing() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<const SoundClip>> clips;
    for (const Voice& voice : voices_) clips.push_back(voice.clip);
    return clips;
}

}  // namespace engine
