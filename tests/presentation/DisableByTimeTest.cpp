// Self-deactivation after a time: counted in game time from each activation.
#include "presentation/DisableByTime.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

class DisableByTimeTest : public ::testing::Test {
protected:
    // Steps frames one at a time and returns the frame (from 1) on which the object went off, or 0.
    int FramesUntilOff(int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Step();
            if (!object.activeSelf()) return frame;
        }
        return 0;
    }

    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    engine::GameObject& object = engine::scene().CreateObject("Smoke");
    DisableByTime& timer = object.AddComponent<DisableByTime>();
};

TEST_F(DisableByTimeTest, OffOnTheFrameTheFrameTimesSumToTheLifeAndAgainAfterReactivation) {
    EXPECT_EQ(FramesUntilOff(120), 60);
    object.SetActive(true);
    EXPECT_EQ(timer.Timer, 0);
    EXPECT_EQ(FramesUntilOff(120), 60);
}

TEST_F(DisableByTimeTest, NeverOffWhileTheGameIsPaused) {
    engine.time().SetTimeScale(0);
    EXPECT_EQ(FramesUntilOff(600), 0);
    engine.time().SetTimeScale(1);
    EXPECT_EQ(FramesUntilOff(120), 60);
}

TEST_F(DisableByTimeTest, SwitchesAnotherObjectOffAfterGameTime) {
    timer.TimeDisable = 10;
    auto& other = engine::scene().CreateObject("Other");
    timer.DisableObjectByTime(other, 0.5f);
    engine.StepSeconds(0.45);
    EXPECT_TRUE(other.activeSelf());
    engine.StepSeconds(0.05);
    EXPECT_FALSE(other.activeSelf());
}

}  // namespace
