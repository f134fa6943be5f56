// The SDL audio device: on SDL's dummy driver it opens and pulls the mixer as a sound card would;
// with no driver to be had the game stays silent, with a log line and no error.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Sound.h"
#include "platform/AudioDevice.h"

namespace {

// SDL reads the driver's name when its audio starts; each test names its own.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }

private:
    std::string previous_;
};

}  // namespace

TEST(AudioDeviceTest, OnTheDummyDriverTheDevicePlaysWhatTheMixerHolds) {
    const AudioDriver dummy("dummy");
    engine::SoundMixer mixer;
    platform::AudioDevice device(mixer);
    ASSERT_TRUE(device.open());
    mixer.Play(std::make_shared<const engine::SoundClip>(engine::kSoundSampleRate / 20, 0.5f));  // 50 ms
    // The driver pulls in real time on its own thread: the clip ends within a few of its buffers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!mixer.Playing().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(mixer.Playing().empty()) << "the device never pulled the clip";
}

namespace {

// SDL's disk driver writes what the device was given to a file: the sound card's view of the game.
std::vector<float> PlayedThroughTheDisk(const std::shared_ptr<const engine::SoundClip>& clip) {
    const AudioDriver disk("disk");
    const std::string file = ::testing::TempDir() + "mealtide-disk-audio.raw";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        engine::SoundMixer mixer;
        platform::AudioDevice device(mixer);
        EXPECT_TRUE(device.open());
        if (clip) mixer.Play(clip);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several of the device's buffers
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

float Loudest(const std::vector<float>& samples) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

}  // namespace

TEST(AudioDeviceTest, TheSoundCardHearsAPlayingClipAndSilenceWithout) {
    const std::vector<float> played = PlayedThroughTheDisk(std::make_shared<const engine::SoundClip>(engine::kSoundSampleRate / 20, 0.5f));
    ASSERT_FALSE(played.empty()) << "the disk driver wrote nothing";
    EXPECT_GT(Loudest(played), 0.1f);
    const std::vector<float> quiet = PlayedThroughTheDisk(nullptr);
    ASSERT_FALSE(quiet.empty());
    EXPECT_EQ(Loudest(quiet), 0.0f);
}

TEST(AudioDeviceTest, WithoutADeviceTheGameIsSilentAndSaysSoInItsLog) {
    const AudioDriver missing("no-such-driver");
    engine::LogCapture log;
    engine::SoundMixer mixer;
    platform::AudioDevice device(mixer);
    EXPECT_FALSE(device.open());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text.rfind("no sound: ", 0), 0u) << log.lines()[0].text;
    mixer.Play(std::make_shared<const engine::SoundClip>(10, 0.5f));
    EXPECT_EQ(mixer.Playing().size(), 1u) << "the mixer holds the clip for nobody, harmlessly";
}
