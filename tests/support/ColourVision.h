/*
 * Turns a colour into the Lab value a given viewer would perceive, then measures how far apart two
 * such values are. SeenAs undoes the sRGB curve, applies the viewer's matrix and goes through XYZ
 * to Lab; DeltaE2000 takes two of its results. Both colours of a pair need the same Vision, or the
 * distance mixes two viewers. Nothing here keeps changing state, so calls may come in any order.
 */
#pragma once
// How far apart two colours look, for players with normal colour vision and with full protanopia,
// deuteranopia or tritanopia, simulated with the matrices of Machado, Oliveira and Fernandes (2009)
// at severity 1.0 on linear sRGB. Distance is CIEDE2000 in CIELAB (D65 white).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/Math.h"

namespace colour_vision {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Lab {
    double L, a, b;
};
struct Vision {
    const char* name;
    Matrix matrix;
};

inline const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};
// Bound by position: the identity matrix has to stay first in kVisions.
inline const Vision& kNormal = kVisions[0];

// Undoes the sRGB curve, straight near black and a power above it: 0.5 becomes about 0.214.
inline double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// An sRGB colour (channels 0..1) as this vision sees it.
inline Lab SeenAs(const engine::Color& colour, const Vision& vision) {
    const std::array<double, 3> linear{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    std::array<double, 3> seen{};
    for (size_t i = 0; i < 3; ++i) {
        double sum = 0;
        for (size_t j = 0; j < 3; ++j) sum += vision.matrix[i][j] * linear[j];
        // A matrix can push a channel out of range: pure green under protanopia gives red 1.053
        // and blue -0.048, cut to 1 and 0.
        seen[i] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = (0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2]) / 0.95047;
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = (0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2]) / 1.08883;
    auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        // The straight part meets the cube root at t = d³, where both give 6/29.
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
inline double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// CIEDE2000 (Sharma, Wu and Dalal 2005), with kL = kC = kH = 1.
inline double DeltaE2000(const Lab& one, const Lab& two) {
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
    auto hue = [](double b, double a) {
        // A grey has no hue angle; 0 stands in, and the cp1 * cp2 tests below rely on that.
        if (a == 0 && b == 0) return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the shorter way round the circle: from 350 to 10 is -340, which becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = two.L - one.L, dC = cp2 - cp1;
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));
    const double lMean = (one.L + two.L) / 2, cpMean = (cp1 + cp2) / 2;
    // With a grey in the pair its hue is 0, so the sum is simply the other colour's hue.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        // Averages across the 0/360 seam: 350 and 10 give 0, not 180.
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

// Nine entries, as many as the customer materials BoardFixture sets up.
inline const char* const kColourNames[] = {"red", "blue", "green", "yellow", "purple", "orange", "pink", "cyan", "brown"};

}  // namespace colour_vision
