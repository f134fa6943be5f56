#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

// Keeps the world rotation its object had when created, whatever its parent does.
class FreezeRotation : public engine::Behaviour {
public:
    engine::Vec3 eulerAngle{0, 0, 0};  // status: the kept world angles

protected:
    void OnCreate() override;
    void Update() override;
};
