#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Float and vector arithmetic helpers; a behaviour only so that it can sit on an object.
class MathHelpers : public engine::Behaviour {
public:
    // Each of 0 .. length - 1 once, in random order.
    static std::vector<int> RandomIntArray(int length);
    static float Midpoint(float a, float b);
    // Mean of the values; NaN for an empty list.
    static float Midpoint(const std::vector<float>& a);
    static engine::Vec3 MidpointVector(const engine::Vec3& a, const engine::Vec3& b);
    static engine::Vec3 MidpointVector(const std::vector<engine::Vec3>& a);
    // toVector - fromVector, not normalised.
    static engine::Vec3 Direction(const engine::Vec3& fromVector, const engine::Vec3& toVector);
};
