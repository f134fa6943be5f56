// When the window draws: any unpaced change at once, a slow motion alone at its own rate, and a
// fixed-step run every change.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/RedrawPacer.h"

using platform::FrameChange;
using platform::RedrawPacer;

namespace {
constexpr double kStep = 1.0 / 60;
constexpr FrameChange kBob{.paced = true, .pacedRate = 12};  // 5 steps between redraws
}  // namespace

TEST(RedrawPacerTest, ASlowMotionAloneIsDrawnAtItsRateAndHeldBackBetween) {
    RedrawPacer pacer;
    EXPECT_TRUE(pacer.ShouldDraw(kBob, 0));  // nothing drawn yet
    EXPECT_TRUE(std::isinf(pacer.SecondsUntilDue(0)));
    int drawn = 0;
    for (int step = 1; step <= 60; ++step) drawn += pacer.ShouldDraw(kBob, step * kStep);  // a second of steps
    EXPECT_EQ(drawn, 12);
    EXPECT_FALSE(pacer.ShouldDraw(kBob, 61 * kStep));
    EXPECT_NEAR(pacer.SecondsUntilDue(61 * kStep), 4 * kStep, 1e-9);
}

TEST(RedrawPacerTest, WhatIsNotPacedIsDrawnAtOnceAndNothingChangedNever) {
    RedrawPacer pacer;
    ASSERT_TRUE(pacer.ShouldDraw(kBob, 0));
    // A customer walks while the hand bobs: every frame.
    for (int step = 1; step <= 3; ++step)
        EXPECT_TRUE(pacer.ShouldDraw({.unpaced = true, .paced = true, .pacedRate = 12}, step * kStep));
    EXPECT_FALSE(pacer.ShouldDraw({}, 4 * kStep));
    EXPECT_TRUE(std::isinf(pacer.SecondsUntilDue(4 * kStep)));  // nothing held back: the window may sleep
    EXPECT_FALSE(pacer.ShouldDraw(kBob, 5 * kStep));  // the bob waits out its interval from the last frame
}

TEST(RedrawPacerTest, OffEveryChangeIsDrawn) {
    RedrawPacer pacer(false);
    for (int step = 0; step < 5; ++step) EXPECT_TRUE(pacer.ShouldDraw(kBob, step * kStep));
    EXPECT_FALSE(pacer.ShouldDraw({}, 5 * kStep));
}
