// Self-deactivation after a time: counted in game time from each activation.
#include "presentation/DisableByTime.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

// Counts the frames until DisableByTime switches an object off, both for its own object and for
// another one handed to DisableObjectByTime. The timer keeps its default life of one second, 60
// frames, unless a test changes it. The engine is declared before the object and the timer because
// their initialisers use engine::scene(), and members are initialised in order of declaration.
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
    // Activation itself clears the count, before any frame runs, so the second life is a full 60
    // frames.
    EXPECT_EQ(timer.Timer, 0);
    EXPECT_EQ(FramesUntilOff(120), 60);
}

TEST_F(DisableByTimeTest, NeverOffWhileTheGameIsPaused) {
    engine.time().SetTimeScale(0);
    EXPECT_EQ(FramesUntilOff(600), 0);
    engine.time().SetTimeScale(1);
    // A full 60 frames are still needed, so the 600 paused ones added nothing.
    EXPECT_EQ(FramesUntilOff(120), 60);
}

TEST_F(DisableByTimeTest, SwitchesAnotherObjectOffAfterGameTime) {
    // The long life keeps the timer's own object on while it waits for the other one.
    timer.TimeDisable = 10;
    auto& other = engine::scene().CreateObject("Other");
    timer.DisableObjectByTime(other, 0.5f);
    engine.StepSeconds(0.45);
    EXPECT_TRUE(other.activeSelf());
    engine.StepSeconds(0.05);
    EXPECT_FALSE(other.activeSelf());
}

TEST_F(DisableByTimeTest, ALifeInFloatEndsOnTheFrameOfItsDecimalValueAsTheWaitDoes) {
    // 0.8f is 0.800000012: summed 1/60 s frames pass it only a frame after 0.8.
    const struct {
        float seconds;
        int frame;  // at 60 fps
    } cases[] = {{0.1f, 6}, {0.3f, 18}, {0.8f, 48}, {1.1f, 66}, {1.2f, 72}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The previous case left the object off; switching it on restarts its count.
        object.SetActive(true);
        timer.TimeDisable = c.seconds;
        auto& other = engine::scene().CreateObject("Other");
        // A separate host with a long life runs the wait, since the fixture's object goes off
        // during the loop.
        auto& host = engine::scene().CreateObject("Host").AddComponent<DisableByTime>();
        host.TimeDisable = 10;
        host.DisableObjectByTime(other, c.seconds);
        int selfOff = 0, otherOff = 0;
        // Both are watched in the same frames. A value still 0 at the end means that the object
        // never went off, which matches no expected frame.
        for (int frame = 1; frame <= 120 && (selfOff == 0 || otherOff == 0); ++frame) {
            engine.Step();
            if (selfOff == 0 && !object.activeSelf()) selfOff = frame;
            if (otherOff == 0 && !other.activeSelf()) otherOff = frame;
        }
        EXPECT_EQ(selfOff, c.frame);
        EXPECT_EQ(otherOff, c.frame);
    }
}

}  // namespace
