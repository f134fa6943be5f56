#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Left-handed: x right, y up, z away from the viewer. Angles are degrees.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Lerp(const Color& a, const Color& b, float t);
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Positions count as equal when their squared distance is below this (about 1e-5 apart).
inline constexpr float kVectorEqualitySqr = 9.99999944e-11f;
bool VectorsEqual(const Vec3& a, const Vec3& b);

Quat QuatIdentity();
// Euler angles applied Z first, then X, then Y (about the parent's axes).
Quat EulerToQuat(const Vec3& eulerDegrees);
// Angles in [0, 360) that EulerToQuat turns back into the same rotation.
Vec3 QuatToEuler(const Quat& q);
// The rotation whose +z looks along forward with +y as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat AngleAxis(float degrees, const Vec3& axis);

}  // namespace engine
