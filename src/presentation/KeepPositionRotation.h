#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

// Stays at a fixed world offset from its parent, without turning with it.
class KeepPositionRotation : public engine::Behaviour {
public:
    engine::Vec3 offsetPosition{0, 0, 0};  // world axes

protected:
    void Update() override;
};
