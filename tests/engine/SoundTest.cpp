// Synthesised clips and the mixer that plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Sound.h"

using namespace engine;

namespace {

// The largest absolute sample, or 0 for an empty list.
float Loudest(const std::vector<float>& samples) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

// Each call makes a separate clip, so clips of equal content can still be told apart by pointer.
// The length counts samples, and 0 gives an empty clip.
std::shared_ptr<const SoundClip> Constant(size_t length, float value) {
    return std::make_shared<const SoundClip>(length, value);
}

}  // namespace

TEST(SynthesiseTest, AClipLastsAsLongAsItsLastToneAndStartsAndEndsQuiet) {
    // The tones end at 0.1, 0.25 and 0.1 seconds. The one that ends last is not the last listed,
    // so the length must come from the greatest end, 0.15 + 0.1. From 0.1 to 0.15 nothing sounds.
    const Tone tones[] = {{.seconds = 0.1, .startHz = 440, .endHz = 880, .volume = 0.5f},
                          {.start = 0.15, .seconds = 0.1, .startHz = 300, .endHz = 300, .volume = 0.4f, .wave = Tone::Wave::Square},
                          {.start = 0.05, .seconds = 0.05, .startHz = 0, .endHz = 0, .volume = 0.2f, .wave = Tone::Wave::Noise}};
    const SoundClip clip = Synthesise(tones);
    EXPECT_EQ(clip.size(), static_cast<size_t>(std::ceil(0.25 * kSoundSampleRate)));
    EXPECT_GT(Loudest(clip), 0.2f);
    EXPECT_LE(Loudest(clip), 1.0f);
    EXPECT_LT(std::abs(clip.front()), 0.01f);  // no click at either end
    EXPECT_LT(std::abs(clip.back()), 0.01f);
    // Between the tones, silence.
    const auto gap = static_cast<size_t>(0.125 * kSoundSampleRate);
    EXPECT_EQ(clip[gap], 0.0f);
    EXPECT_EQ(Synthesise(tones), clip) << "the same tones make the same clip, noise and all";
}

TEST(SoundMixerTest, MixesWhatPlaysHoldsTheSumInRangeAndDropsClipsThatEnd) {
    SoundMixer mixer;
    // Filled with 7 so that a mixer which added to the buffer, or left it alone, would show.
    std::vector<float> out(4, 7.0f);
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 0})) << "nothing playing is silence";

    mixer.Play(Constant(6, 0.25f));
    mixer.Play(Constant(2, 0.5f));
    mixer.Play(Constant(0, 0.5f));  // an empty clip is nothing to play
    mixer.Play(nullptr);
    EXPECT_EQ(mixer.Playing().size(), 2u);
    mixer.Mix(out);
    // Both clips sound for two samples (0.25 + 0.5), then the longer one goes on alone. It has two
    // samples left, which the next mix plays before silence.
    EXPECT_EQ(out, (std::vector<float>{0.75f, 0.75f, 0.25f, 0.25f}));
    EXPECT_EQ(mixer.Playing().size(), 1u);
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, 0, 0}));
    EXPECT_TRUE(mixer.Playing().empty());

    // The plain sum would be 6 * 0.5 = 3.
    for (int i = 0; i < 6; ++i) mixer.Play(Constant(4, 0.5f));
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<float>{1, 1, 1, 1})) << "held within [-1, 1]";
}

TEST(SoundMixerTest, StopAllSilencesAndTheOldestGiveWayBeyondTheVoiceLimit) {
    SoundMixer mixer;
    std::vector<std::shared_ptr<const SoundClip>> clips;
    // Two more than the limit, so clips 0 and 1 are pushed out and clips[2] becomes the oldest
    // still playing.
    for (size_t i = 0; i < SoundMixer::kMostVoices + 2; ++i) {
        clips.push_back(Constant(10, 0.01f));
        mixer.Play(clips.back());
    }
    const auto playing = mixer.Playing();
    ASSERT_EQ(playing.size(), SoundMixer::kMostVoices);
    EXPECT_EQ(playing.front(), clips[2]);
    EXPECT_EQ(playing.back(), clips.back());

    // The clips have not been mixed yet, so the silence that follows comes from the stop and not
    // from their ending.
    mixer.StopAll();
    EXPECT_TRUE(mixer.Playing().empty());
    std::vector<float> out(3, 1.0f);
    mixer.Mix(out);
    EXPECT_EQ(Loudest(out), 0.0f);
}
