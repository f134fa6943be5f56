// The nine customer colours stay apart for every player: with normal colour vision and under full
// protanopia, deuteranopia and tritanopia, simulated with the matrices of Machado, Oliveira and
// Fernandes (2009) at severity 1.0 on linear sRGB. Distance is CIEDE2000 in CIELAB (D65 white).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "scene/SceneValues.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Lab {
    double L, a, b;
};

// Every pair keeps at least this distance under every simulation. Pairs below about 10 are easy
// to confuse at a glance; the symbols carry the rest.
constexpr double kFloorDeltaE2000 = 11.5;

const Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritanopia{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab SeenAs(const engine::Color& colour, const Matrix& vision) {
    const std::array<double, 3> linear{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    std::array<double, 3> seen{};
    for (size_t i = 0; i < 3; ++i) {
        double sum = 0;
        for (size_t j = 0; j < 3; ++j) sum += vision[i][j] * linear[j];
        seen[i] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = (0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2]) / 0.95047;
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = (0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2]) / 1.08883;
    auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// CIEDE2000 (Sharma, Wu and Dalal 2005), with kL = kC = kH = 1.
double DeltaE2000(const Lab& one, const Lab& two) {
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = two.L - one.L, dC = cp2 - cp1;
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));
    const double lMean = (one.L + two.L) / 2, cpMean = (cp1 + cp2) / 2;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
        else hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

const char* const kNames[] = {"red", "blue", "green", "yellow", "purple", "orange", "pink", "cyan", "brown"};

}  // namespace

TEST(CustomerColors, DistanceMatchesThePublishedCiede2000Pairs) {
    struct Pair {
        Lab one, two;
        double expected;
    };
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
        EXPECT_NEAR(DeltaE2000(pair.two, pair.one), pair.expected, 1e-4);
    }
}

TEST(CustomerColors, EveryPairStaysApartUnderEveryColourVision) {
    const auto& colours = scene_values::kCustomerColors;
    const std::pair<const char*, const Matrix*> visions[] = {
        {"normal", &kNormal}, {"protanopia", &kProtanopia}, {"deuteranopia", &kDeuteranopia}, {"tritanopia", &kTritanopia}};
    for (const auto& [vision, matrix] : visions)
        for (size_t i = 0; i < colours.size(); ++i)
            for (size_t j = i + 1; j < colours.size(); ++j)
                EXPECT_GE(DeltaE2000(SeenAs(colours[i], *matrix), SeenAs(colours[j], *matrix)), kFloorDeltaE2000)
                    << kNames[i] << " and " << kNames[j] << " under " << vision;
}

TEST(CustomerColors, BrightnessAloneTellsTheDarkestFromTheLightest) {
    // Without any hue the palette still spreads over most of the lightness scale.
    double darkest = 100, lightest = 0;
    for (const engine::Color& colour : scene_values::kCustomerColors) {
        const double lightness = SeenAs(colour, kNormal).L;
        darkest = std::min(darkest, lightness);
        lightest = std::max(lightest, lightness);
    }
    EXPECT_GE(lightest - darkest, 50);
}
