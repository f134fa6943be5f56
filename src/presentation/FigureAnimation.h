#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"

// Poses a figure's parts from its object's Animator every frame, on game time: while "IsMoving"
// the body bobs and the arms swing; "IsHolding" brings both arms forward to carry; otherwise the
// arms hang down. Any part may be missing.
class FigureAnimation : public engine::Behaviour {
public:
    // References
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> leftArm;
    engine::Ref<engine::GameObject> rightArm;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vec3 bodyRest_{0, 0, 0};  // the body's authored local position, the centre of the bob
    engine::Ref<engine::Animator> animator_;  // on this object, found on the first frame
    // The animator's parameters as last read, and its revision then (read afresh when it moves on).
    bool moving_ = false;
    bool holding_ = false;
    std::optional<uint32_t> readRevision_;
    // Bob, left arm and right arm angles last applied; NaN so the first frame always poses.
    engine::Vec3 lastPose_{NAN, NAN, NAN};
};
