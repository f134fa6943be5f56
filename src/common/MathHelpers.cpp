/*
 * Small stateless helpers for random orders, averages and differences of vectors; only
 * RandomIntArray touches shared state, the game's random generator.
 */
#include "common/MathHelpers.h"

#include "engine/Random.h"

// Gives the numbers 0 to length - 1 in random order, or an empty list when length is zero or less.
// Repeats are drawn again, so the count of draws varies.
std::vector<int> MathHelpers::RandomIntArray(int length) {
    std::vector<int> result(length > 0 ? static_cast<size_t>(length) : 0);
    for (size_t i = 0; i < result.size(); ++i) {
        int a = engine::Random::Range(0, length);
        for (size_t j = 0; j < i;) {
            if (result[j] == a) {
                a = engine::Random::Range(0, length);
                // A new draw must be checked against the whole prefix: after 2, 0 a draw of 0 may
                // be replaced by 2, which clashes with the entry already passed.
                j = 0;
            } else {
                ++j;
            }
        }
        result[i] = a;
    }
    return result;
}

float MathHelpers::Midpoint(float a, float b) { return (a + b) * 0.5f; }

// The mean of the list, which must not be empty: 0 / 0 gives NaN.
float MathHelpers::Midpoint(const std::vector<float>& a) {
    float sum = 0;
    for (float v : a) sum += v;
    return sum / static_cast<float>(a.size());
}

engine::Vec3 MathHelpers::MidpointVector(const engine::Vec3& a, const engine::Vec3& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

engine::Vec3 MathHelpers::MidpointVector(const std::vector<engine::Vec3>& a) {
    engine::Vec3 sum{0, 0, 0};
    for (const auto& v : a) sum += v;
    const float n = static_cast<float>(a.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

// Not normalised, so its length is the distance: (1, 0, 1) to (1, 0, 4) gives (0, 0, 3).
engine::Vec3 MathHelpers::Direction(const engine::Vec3& fromVector, const engine::Vec3& toVector) {
    return toVector - fromVector;
}
