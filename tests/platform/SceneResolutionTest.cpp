/*
 * Checks how the scene's drawing scale follows frame cost and pixel density. The first test
 * replays runs of frame costs into a fresh SceneResolution for each case, then compares the level
 * and scale it ends at. The second reads the scale at several densities before any frame is added,
 * then drives one object to its floor with very slow frames.
 */
#include "platform/SceneResolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using platform::SceneResolution;

namespace {

// In seconds, about 16.7 ms: runs of 15 ms fit it, 19 ms is a little over and 30 ms is far over.
constexpr double kBudget = 1.0 / 60;
constexpr size_t kWindow = SceneResolution::kWindowFrames;

// Frames of one cost, milliseconds.
struct Frames {
    double milliseconds;
    size_t frames;
};

struct Case {
    std::string name;
    float density;
    std::vector<Frames> runs;
    // 0 is the top; higher numbers mean fewer pixels.
    size_t level;  // reached at the end
};

// Windows of frames at one cost.
Frames Windows(double milliseconds, size_t windows) { return {milliseconds, windows * kWindow}; }

}  // namespace

TEST(SceneResolutionTest, OverBudgetFramesStepTheSceneDownAndCalmOnesBackUp) {
    // In the doubled-wait cases, one slow window gives level 1, a first calm run returns to 0 and
    // another slow window gives 1 again. One more calm run then leaves it at 1, while two bring it
    // to 0.
    const std::vector<Case> cases = {
        {"frames within budget keep the top", 1, {Windows(15, 20)}, 0},
        {"slow frames step down one level a window, to the floor", 1, {Windows(30, 2)}, 2},
        {"and no further", 1, {Windows(30, 10)}, 3},
        {"a level's load, one slow frame a window, moves nothing", 1, {Frames{15, 14}, Frames{400, 1}, Windows(15, 4)}, 0},
        {"frames a little over budget hold the level: no step either way", 1, {Windows(30, 1), Windows(19, 20)}, 1},
        {"a run of calm windows steps up", 1, {Windows(30, 2), Windows(10, SceneResolution::kFirstCalmRun)}, 1},
        {"two runs, two steps", 1, {Windows(30, 2), Windows(10, 2 * SceneResolution::kFirstCalmRun)}, 0},
        {"a step up undone at once waits twice as long before the next try", 1,
         {Windows(30, 1), Windows(10, SceneResolution::kFirstCalmRun), Windows(30, 1), Windows(10, SceneResolution::kFirstCalmRun)}, 1},
        {"which then comes", 1,
         {Windows(30, 1), Windows(10, SceneResolution::kFirstCalmRun), Windows(30, 1), Windows(10, 2 * SceneResolution::kFirstCalmRun)}, 0},
        {"a held window breaks a calm run", 1,
         {Windows(30, 1), Windows(10, SceneResolution::kFirstCalmRun - 1), Windows(19, 1), Windows(10, SceneResolution::kFirstCalmRun - 1)}, 1},
        {"a dense phone steps down from its own top", 3, {Windows(30, 10)}, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SceneResolution resolution;
        resolution.SetPixelDensity(test.density);
        for (const Frames& run : test.runs)
            for (size_t i = 0; i < run.frames; ++i) resolution.AddFrame(run.milliseconds / 1000, kBudget);
        EXPECT_EQ(resolution.level(), test.level);
        const float top = test.density > SceneResolution::kMostPixelsPerUnit ? SceneResolution::kMostPixelsPerUnit / test.density : 1;
        // Shares count pixels but the scale is per side, hence the root: a share of 0.5 scales
        // each side by about 0.707.
        EXPECT_FLOAT_EQ(resolution.scale(), top * std::sqrt(SceneResolution::kPixelShares[test.level]));
    }
}

TEST(SceneResolutionTest, TheSceneHasAtMostTwoPixelsPerWindowUnitAndAtLeastHalfItsTopsPixels) {
    SceneResolution resolution;
    for (const auto& [density, top] : {std::pair{1.0f, 1.0f}, {2.0f, 1.0f}, {3.0f, 2.0f / 3}, {4.0f, 0.5f}}) {
        resolution.SetPixelDensity(density);
        EXPECT_FLOAT_EQ(resolution.scale(), top) << "at " << density << " pixels a unit";
    }
    // The cost is in seconds, so each frame takes a full second, far over budget. The density is
    // still 4 from the loop's last pass.
    for (size_t i = 0; i < 100 * kWindow; ++i) resolution.AddFrame(1, kBudget);
    // Squaring turns the per-side scale into a pixel share: the top of 0.5 gives 0.25, and the
    // floor keeps half of that.
    EXPECT_FLOAT_EQ(resolution.scale() * resolution.scale(), 0.5f * 0.25f);  // half of the top's pixels, at 4x
}
