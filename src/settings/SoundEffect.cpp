/*
 * Describes each effect as a list of tones and synthesises them all into one table at the first
 * request. Later requests only index that table, so asking for any one effect early spares the
 * game the work at its first sound.
 */
#include "settings/SoundEffect.h"

#include <array>
#include <vector>

namespace {

using engine::Tone;
using Wave = engine::Tone::Wave;

// Notes of the major scale around the fifth octave, in Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f, kE6 = 1318.5f, kG6 = 1568.0f;
// C, E flat and G make a C minor chord, which the failure effect plays from the top down.
constexpr float kG4 = 392.0f, kEb4 = 311.13f, kC4 = 261.63f;

std::vector<Tone> TonesOf(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::CustomerReleased:  // a rising pop
            return {{.seconds = 0.14, .startHz = 420, .endHz = 900, .volume = 0.45f, .wave = Wave::Triangle, .fade = 4}};
        case SoundEffect::ItemTaken:  // a soft pluck with its octave
            return {{.seconds = 0.12, .startHz = kE6, .endHz = kE6, .volume = 0.3f, .fade = 9},
                    {.seconds = 0.08, .startHz = kE5, .endHz = kE5, .volume = 0.25f, .wave = Wave::Triangle, .fade = 8}};
        case SoundEffect::CustomerLeaving:  // two notes upward: content
            return {{.seconds = 0.11, .startHz = kC5, .endHz = kC5, .volume = 0.35f, .wave = Wave::Triangle, .fade = 3},
                    {.start = 0.1, .seconds = 0.16, .startHz = kG5, .endHz = kG5, .volume = 0.35f, .wave = Wave::Triangle, .fade = 4}};
        case SoundEffect::CoinLanded:  // a bright ting
            // The quieter second tone lies at 2 * 1318.5 = 2637 Hz, an octave above kE6.
            return {{.seconds = 0.18, .startHz = kG6, .endHz = kG6, .volume = 0.22f, .fade = 7},
                    {.seconds = 0.12, .startHz = 2 * kE6, .endHz = 2 * kE6, .volume = 0.12f, .fade = 9}};
        case SoundEffect::LevelComplete:  // an arpeggio up to the octave
            // Notes start 0.12 s apart but last 0.14 s, so neighbours overlap by 0.02 s and no gap
            // is heard. The last two start together at 0.36 s and ring until 0.86 s.
            return {{.seconds = 0.14, .startHz = kC5, .endHz = kC5, .volume = 0.3f, .wave = Wave::Triangle, .fade = 2},
                    {.start = 0.12, .seconds = 0.14, .startHz = kE5, .endHz = kE5, .volume = 0.3f, .wave = Wave::Triangle, .fade = 2},
                    {.start = 0.24, .seconds = 0.14, .startHz = kG5, .endHz = kG5, .volume = 0.3f, .wave = Wave::Triangle, .fade = 2},
                    {.start = 0.36, .seconds = 0.5, .startHz = kC6, .endHz = kC6, .volume = 0.35f, .wave = Wave::Triangle, .fade = 4},
                    {.start = 0.36, .seconds = 0.5, .startHz = kG5, .endHz = kG5, .volume = 0.2f, .fade = 4}};
        case SoundEffect::LevelFailed:  // falling, minor, slower
            // Here each note starts just as the one before ends, at 0.22 and 0.44 s. The last
            // slides down from 261.63 to about 245.9 Hz.
            return {{.seconds = 0.22, .startHz = kG4, .endHz = kG4, .volume = 0.3f, .wave = Wave::Square, .fade = 2},
                    {.start = 0.22, .seconds = 0.22, .startHz = kEb4, .endHz = kEb4, .volume = 0.3f, .wave = Wave::Square, .fade = 2},
                    {.start = 0.44, .seconds = 0.5, .startHz = kC4, .endHz = kC4 * 0.94f, .volume = 0.3f, .wave = Wave::Square, .fade = 4}};
        case SoundEffect::ButtonPress:  // a short tick with a breath of noise
            return {{.seconds = 0.045, .startHz = 1200, .endHz = 700, .volume = 0.3f, .fade = 8},
                    {.seconds = 0.02, .startHz = 0, .endHz = 0, .volume = 0.08f, .wave = Wave::Noise, .fade = 10}};
    }
    // Reached only by a value outside the enum, which gets no tones.
    return {};
}

}  // namespace

const std::shared_ptr<const engine::SoundClip>& ClipOf(SoundEffect effect) {
    // A function-local static is built once, even if threads race to the first call, and lives
    // until the program ends, so the returned reference stays valid.
    static const std::array<std::shared_ptr<const engine::SoundClip>, kSoundEffectCount> clips = [] {
        std::array<std::shared_ptr<const engine::SoundClip>, kSoundEffectCount> made;
        // Relies on the enum counting up from 0 without gaps: seven effects take indices 0 to 6. A
        // new effect needs kSoundEffectCount raised with it, or at() below throws for it.
        for (int i = 0; i < kSoundEffectCount; ++i)
            made[static_cast<size_t>(i)] =
                std::make_shared<const engine::SoundClip>(engine::Synthesise(TonesOf(static_cast<SoundEffect>(i))));
        return made;
    }();
    return clips.at(static_cast<size_t>(effect));
}
