// Easing curves: their values at a few points of progress.
#include <gtest/gtest.h>

#include "engine/Ease.h"

using namespace engine;

TEST(Ease, CurveValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float progress, value;
    };
    // The four inner OutBounce points each fall on a different arc of the curve, so every branch
    // is tried: at 0.2 the first arc gives 7.5625 * 0.2 * 0.2 = 0.3025.
    const Case cases[] = {
        {Ease::Linear, 0, 0},      {Ease::Linear, 0.3f, 0.3f},        {Ease::Linear, 1, 1},
        {Ease::InOutSine, 0, 0},   {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 1, 1},   {Ease::OutQuad, 0, 0},             {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 1, 1},     {Ease::OutBounce, 0, 0},           {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.984531f}, {Ease::OutBounce, 1, 1},
    };
    for (const Case& c : cases) {
        // The message names the curve by its enum number and the progress, since the rows have no
        // names of their own.
        EXPECT_NEAR(Evaluate(c.ease, c.progress), c.value, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.progress;
    }
}
