#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Float and vector arithmetic helpers; a behaviour only so that it can sit on an object.
class SimpleMathf : public engine::Behaviour {
public:
    // Each of 0 .. lenght - 1 once, in random order.
    static std::vector<int> RandomIntArray(int lenght);
    static float MediumPoint(float a, float b);
    // Mean of the values; NaN for an empty list.
    static float MediumPoint(const std::vector<float>& a);
    static engine::Vec3 MediumVector(const engine::Vec3& a, const engine::Vec3& b);
    static engine::Vec3 MediumVector(const std::vector<engine::Vec3>& a);
    // toVector - fromVector, not normalised.
    static engine::Vec3 Direction(const engine::Vec3& fromVector, const engine::Vec3& toVector);
};
