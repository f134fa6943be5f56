// The sound and vibration switches: their buttons, what they store, and the pulse window.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "settings/AudioManager.h"
#include "settings/VibrationManager.h"
#include "support/ShellFixture.h"

namespace {

class Switches : public ShellFixture {};

TEST_F(Switches, EachPressFlipsShowsAndStoresTheSwitch) {
    StepFrames(1);  // a fresh install: both on
    const struct {
        const char* name;
        std::function<void()> press;
        std::function<bool()> on;
        const char* key;
        engine::Image* button;
        engine::Sprite onSprite, offSprite;
    } cases[] = {
        {"sound", [&] { audio->SetAudio(); }, [&] { return audio->isAudio; }, "audio", soundButton, kSoundOn, kSoundOff},
        {"vibration", [&] { vibration->ToggleVibration(); }, [&] { return vibration->canVibrate; }, "vibration",
         vibrationButton, kVibrationOn, kVibrationOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool expectOn : {false, true, false}) {
            c.press();
            EXPECT_EQ(c.on(), expectOn);
            EXPECT_EQ(engine.settings().GetInt(c.key), expectOn ? 1 : 0);
            EXPECT_EQ(c.button->sprite, expectOn ? c.onSprite : c.offSprite);
        }
    }
    EXPECT_EQ(AudioManager::Instance.get(), audio);
}

// Pulses asked for at these real times (the game paused, so only real time can close a window);
// the windows seen open, as [first, last] frame.
TEST_F(Switches, PulsesOpenOneWindowOfAQuarterSecondAtATime) {
    const struct {
        bool switchedOn;
        std::vector<int> askFrames;
        std::vector<std::pair<int, int>> windows;
    } cases[] = {
        {true, {0}, {{0, 14}}},
        {true, {0, 6}, {{0, 14}}},             // 0.1 s later: dropped
        {true, {0, 18}, {{0, 14}, {18, 32}}},  // 0.3 s later: a second window
        {false, {0, 18}, {}},
    };
    StepFrames(1);
    engine.time().SetTimeScale(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.askFrames.size() << " pulses, on " << c.switchedOn);
        vibration->canVibrate = c.switchedOn;
        std::vector<std::pair<int, int>> windows;
        for (int frame = 0; frame < 60; ++frame) {
            for (int ask : c.askFrames)
                if (ask == frame) vibration->Vibration();
            if (vibration->isVibration) {
                if (windows.empty() || windows.back().second != frame - 1) windows.push_back({frame, frame});
                windows.back().second = frame;
            }
            StepFrames(1);
        }
        EXPECT_EQ(windows, c.windows);
    }
}

}  // namespace
