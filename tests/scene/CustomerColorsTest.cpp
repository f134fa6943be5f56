// The nine customer colours as authored stay apart for every player: with normal colour vision and
// under full protanopia, deuteranopia and tritanopia (support/ColourVision.h). The pixels drawn of
// them are checked in tests/platform/ColoursAsDrawnTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/SceneValues.h"
#include "support/ColourVision.h"

using namespace colour_vision;

namespace {

// Every pair keeps at least this distance under every simulation. Pairs below about 10 are easy
// to confuse at a glance; the symbols carry the rest.
constexpr double kFloorDeltaE2000 = 11.5;

}  // namespace

TEST(CustomerColors, DistanceMatchesThePublishedCiede2000Pairs) {
    struct Pair {
        Lab one, two;
        double expected;
    };
    // The first pair is a blue, where rt counts, and the second contains a grey, which takes the
    // branches without a hue.
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(DeltaE2000(pair.one, pair.two), pair.expected, 1e-4);
        // Swapping the colours must not change the distance.
        EXPECT_NEAR(DeltaE2000(pair.two, pair.one), pair.expected, 1e-4);
    }
}

TEST(CustomerColors, EveryPairStaysApartUnderEveryColourVision) {
    const auto& colours = scene_values::kCustomerColors;
    for (const Vision& vision : kVisions)
        for (size_t i = 0; i < colours.size(); ++i)
            for (size_t j = i + 1; j < colours.size(); ++j)
                EXPECT_GE(DeltaE2000(SeenAs(colours[i], vision), SeenAs(colours[j], vision)), kFloorDeltaE2000)
                    << kColourNames[i] << " and " << kColourNames[j] << " under " << vision.name;
}

TEST(CustomerColors, BrightnessAloneTellsTheDarkestFromTheLightest) {
    // Without any hue the palette still spreads over most of the lightness scale.
    double darkest = 100, lightest = 0;
    // The starting values are the far ends of the scale, so the first colour replaces both.
    for (const engine::Color& colour : scene_values::kCustomerColors) {
        const double lightness = SeenAs(colour, kNormal).L;
        darkest = std::min(darkest, lightness);
        lightest = std::max(lightest, lightness);
    }
    EXPECT_GE(lightest - darkest, 50);
}
