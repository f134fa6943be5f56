/*
 * Works out midpoints, means and differences of numbers and vectors, and draws random permutations
 * by trying again until a number is unused.
 */
#include "common/SimpleMathf.h"

#include "engine/Random.h"

std::vector<int> SimpleMathf::RandomIntArray(int lenght) {
    std::vector<int> result(lenght > 0 ? lenght : 0);
    for (int i = 0; i < lenght; ++i) {
        int a = engine::Random::Range(0, lenght);
        // A redrawn number is checked from the start again, since it may equal an entry already
        // passed. With {2, 0} placed, a draw of 0 clashes at j = 1 and its replacement is compared
        // with 2 first.
        for (int j = 0; j < i;) {
            if (result[j] == a) {
                a = engine::Random::Range(0, lenght);
                j = 0;
            } else {
                ++j;
            }
        }
        result[i] = a;
    }
    return result;
}

float SimpleMathf::MediumPoint(float a, float b) { return (a + b) * 0.5f; }

float SimpleMathf::MediumPoint(const std::vector<float>& a) {
    float sum = 0;
    for (float v : a) sum += v;
    return sum / static_cast<float>(a.size());
}

engine::Vec3 SimpleMathf::MediumVector(const engine::Vec3& a, const engine::Vec3& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

engine::Vec3 SimpleMathf::MediumVector(const std::vector<engine::Vec3>& a) {
    engine::Vec3 sum{0, 0, 0};
    for (const auto& v : a) sum += v;
    // As with the floats, an empty list gives NaN.
    const float n = static_cast<float>(a.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

engine::Vec3 SimpleMathf::Direction(const engine::Vec3& fromVector, const engine::Vec3& toVector) {
    return toVector - fromVector;
}
