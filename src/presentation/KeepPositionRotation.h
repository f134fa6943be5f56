#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Stays at a fixed world offset from its parent, without turning with it.
class KeepPositionRotation : public engine::Behaviour {
public:
    engine::Vec3 offsetPosition{0, 0, 0};  // world axes

protected:
    void Start() override;
    void Update() override;

private:
    // What the last placement was worked out from, and what it gave.
    uint64_t parentStamp_ = 0;
    engine::Vec3 placedFor_{0, 0, 0};
    engine::Vec3 placedLocal_{0, 0, 0};
};
