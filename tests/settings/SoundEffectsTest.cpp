// The game's sound effects and vibration pulses in the real scene, played by the bot on the fixed
// step: with the sound switch on every effect is heard where it happens and the mixed sound is far
// from silent; with it off nothing plays and the mix is silence. The motor pulses with a customer
// set off and a level's end while the vibration switch is on, and never while it is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "level/LevelList.h"
#include "level/UnwinnableLevel.h"
#include "scene/GameScene.h"
#include "settings/AudioManager.h"
#include "progress/ProgressStore.h"
#include "settings/SoundEffect.h"
#include "screens/ScreenSwitcher.h"
#include "sim/Autopilot.h"

namespace {

constexpr int kWonLevel = 0;
constexpr int kLostLevel = -1;  // UnwinnableLevelText() in place of the shipped levels
constexpr int kMostFrames = 60 * 240;
constexpr size_t kSamplesPerFrame = engine::kSoundSampleRate / 60;

const char* NameOf(SoundEffect effect) {
    static const char* const names[] = {"customer released", "item taken", "customer leaving", "coin landed",
                                        "level complete", "level failed", "button press"};
    return names[static_cast<int>(effect)];
}

struct Heard {
    std::map<SoundEffect, int> firstFrame;  // each effect heard, and when first
    float loudest = 0;                      // of the mixed samples
    std::vector<int> pulseFrames;           // the motor's pulses
    int frames = 0;
};

// The bot plays the level on a store that already holds the switches, pulling one frame's sound
// from the mixer after every frame, until `enough` says so (or a given number of frames).
Heard Play(int level, bool soundOn, const std::function<bool(const Heard&)>& enough, bool vibrationOn = false) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->SetInt(ProgressStore::kLevelKey, std::max(level, 0));
    store->SetInt("f_audio", 1);
    store->SetInt("audio", soundOn ? 1 : 0);
    store->SetInt("f_vibration", 1);
    store->SetInt("vibration", vibrationOn ? 1 : 0);
    engine::Engine engine{engine::EngineOptions{.seed = 1, .settings = std::move(store)}};
    Heard heard;
    engine.haptics().Connect([&](int) { heard.pulseFrames.push_back(heard.frames); });
    GameSceneSettings settings;
    settings.levelTexts = level == kLostLevel ? std::vector<std::string>{UnwinnableLevelText()}
                                              : LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    engine.RegisterScene(0, [&](engine::Scene& scene) {
        BuildGameScene(scene, settings);
        Autopilot::AddTo(scene);
    });
    engine.LoadScene(0);
    std::vector<float> mixed(kSamplesPerFrame);
    for (; heard.frames < kMostFrames && !enough(heard); ++heard.frames) {
        engine.Step();
        for (const auto& clip : engine.sound().Playing())
            for (int e = 0; e < kSoundEffectCount; ++e)
                if (clip == ClipOf(static_cast<SoundEffect>(e))) heard.firstFrame.try_emplace(static_cast<SoundEffect>(e), heard.frames);
        engine.sound().Mix(mixed);
        for (float sample : mixed) heard.loudest = std::max(heard.loudest, std::abs(sample));
    }
    return heard;
}

}  // namespace

TEST(SoundEffectsTest, EveryEffectIsHeardWhereItHappensUnlessTheSwitchIsOff) {
    // A won level, through the coins' flight to the continue button; then a lost one.
    const Heard won = Play(kWonLevel, true, [](const Heard& h) { return h.firstFrame.contains(SoundEffect::ButtonPress); });
    const Heard lost = Play(kLostLevel, true, [](const Heard& h) { return h.firstFrame.contains(SoundEffect::LevelFailed); });
    for (SoundEffect effect : {SoundEffect::CustomerReleased, SoundEffect::ItemTaken, SoundEffect::CustomerLeaving,
                               SoundEffect::LevelComplete, SoundEffect::CoinLanded, SoundEffect::ButtonPress})
        EXPECT_TRUE(won.firstFrame.contains(effect)) << NameOf(effect) << " is not heard in a won level";
    EXPECT_TRUE(lost.firstFrame.contains(SoundEffect::LevelFailed)) << "a lost level is not heard";
    EXPECT_FALSE(won.firstFrame.contains(SoundEffect::LevelFailed));
    EXPECT_FALSE(lost.firstFrame.contains(SoundEffect::LevelComplete));
    // In the order of play: a customer sets off, takes its items, leaves; the level is won, its coins land, continue.
    const auto at = [&](SoundEffect effect) { return won.firstFrame.at(effect); };
    EXPECT_LT(at(SoundEffect::CustomerReleased), at(SoundEffect::ItemTaken));
    EXPECT_LT(at(SoundEffect::ItemTaken), at(SoundEffect::CustomerLeaving));
    EXPECT_LT(at(SoundEffect::CustomerLeaving), at(SoundEffect::LevelComplete));
    EXPECT_LT(at(SoundEffect::LevelComplete), at(SoundEffect::CoinLanded));
    EXPECT_LT(at(SoundEffect::CoinLanded), at(SoundEffect::ButtonPress));
    EXPECT_GT(won.loudest, 0.1f);
    EXPECT_GT(lost.loudest, 0.1f);

    for (const auto& [level, frames] : {std::pair{kWonLevel, won.frames}, std::pair{kLostLevel, lost.frames}}) {
        SCOPED_TRACE("level " + std::to_string(level) + " with the sound off");
        const Heard muted = Play(level, false, [frames = frames](const Heard& h) { return h.frames >= frames; });
        EXPECT_TRUE(muted.firstFrame.empty());
        EXPECT_EQ(muted.loudest, 0.0f);
    }
}

TEST(SoundEffectsTest, SwitchingTheSoundOffStopsWhatPlays) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& audio = engine.scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    engine.Step();
    ASSERT_TRUE(audio.isAudio) << "a fresh install starts with sound on";
    AudioManager::Play(SoundEffect::LevelComplete);
    ASSERT_EQ(engine.sound().Playing().size(), 1u);

    audio.SetAudio();
    EXPECT_TRUE(engine.sound().Playing().empty());
    AudioManager::Play(SoundEffect::CoinLanded);
    EXPECT_TRUE(engine.sound().Playing().empty());
    audio.SetAudio();
    AudioManager::Play(SoundEffect::CoinLanded);
    EXPECT_EQ(engine.sound().Playing().size(), 1u);
}

TEST(SoundEffectsTest, TheMotorPulsesWithACustomerSetOffAndTheLevelsEndWhileVibrationIsOn) {
    const auto wonBy = [](const Heard& h) { return h.firstFrame.contains(SoundEffect::CoinLanded); };
    const auto lostBy = [](const Heard& h) { return h.firstFrame.contains(SoundEffect::LevelFailed); };
    const Heard won = Play(kWonLevel, true, wonBy, true);
    const Heard lost = Play(kLostLevel, true, lostBy, true);
    const auto pulsedAt = [](const Heard& heard, SoundEffect effect) {
        const int frame = heard.firstFrame.at(effect);
        return std::count(heard.pulseFrames.begin(), heard.pulseFrames.end(), frame) == 1;
    };
    EXPECT_TRUE(pulsedAt(won, SoundEffect::CustomerReleased)) << "no pulse with the first customer set off";
    EXPECT_TRUE(pulsedAt(won, SoundEffect::LevelComplete)) << "no pulse with the won level";
    EXPECT_TRUE(pulsedAt(lost, SoundEffect::LevelFailed)) << "no pulse with the lost level";
    // Customers set off in quick succession share one pulse window: never two pulses within it.
    for (size_t i = 1; i < won.pulseFrames.size(); ++i) EXPECT_GE(won.pulseFrames[i] - won.pulseFrames[i - 1], 15);

    for (const auto& [level, frames] : {std::pair{kWonLevel, won.frames}, std::pair{kLostLevel, lost.frames}}) {
        SCOPED_TRACE("level " + std::to_string(level) + " with vibration off");
        const Heard still = Play(level, true, [frames = frames](const Heard& h) { return h.frames >= frames; });
        EXPECT_TRUE(still.pulseFrames.empty());
    }
}
