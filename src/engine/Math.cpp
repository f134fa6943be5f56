/*
 * Adds colour, comparison and rotation helpers to glm. Euler angles and quaternions convert
 * through one shared order, Y * X * Z, so EulerToQuat and QuatToEuler must change together or the
 * round trip breaks.
 */
#include "engine/Math.h"

#include <cmath>

namespace engine {

// t is not clamped, so values outside 0 to 1 extrapolate.
Color Color::Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool VectorsEqual(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < kVectorEqualitySqr;
}

Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat EulerToQuat(const Vec3& e) {
    // Turns about the unit axes directly: this runs for every posed figure every frame.
    const Vec3 half = glm::radians(e) * 0.5f;
    const Quat y(std::cos(half.y), 0, std::sin(half.y), 0);
    const Quat x(std::cos(half.x), std::sin(half.x), 0, 0);
    const Quat z(std::cos(half.z), 0, 0, std::sin(half.z));
    return y * x * z;
}

namespace {
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float; this brings it back
    // to 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
}  // namespace

Vec3 QuatToEuler(const Quat& q) {
    // R = Ry * Rx * Rz; with column-major m[col][row]: m[2][1] = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold the roll into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return QuatIdentity();
    const Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    // up is parallel to forward or zero, so another axis stands in: looking straight up, z.y is 1
    // and kRight is used, giving x = (0, 0, 1).
    if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine
