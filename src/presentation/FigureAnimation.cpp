#include "presentation/FigureAnimation.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"

namespace {
constexpr float kBobHeight = 0.04f;
constexpr float kBobHertz = 9;        // one bob per step
constexpr float kSwingDegrees = 25;   // the arms swing once per two steps
constexpr float kCarryDegrees = -70;  // arms forward, about x
}  // namespace

void FigureAnimation::Start() {
    // The pose is only ever seen.
    if (!engine::engine().drawn()) return LeaveFrameCalls();
    if (body) bodyRest_ = body->transform().localPosition();
    animator_ = gameObject().GetComponent<engine::Animator>();
}

// After the frame's updates and tasks, so the pose shows this frame's parameters.
void FigureAnimation::LateUpdate() {
    const engine::Animator* animator = animator_.get();
    if (!animator) {
        moving_ = holding_ = false;
        readRevision_.reset();
    } else if (animator->revision() != readRevision_) {
        moving_ = animator->GetBool("IsMoving");
        holding_ = animator->GetFloat("IsHolding") > 0.5f;
        readRevision_ = animator->revision();
    }

    // In double: game time grows without bound, and a float phase would stutter after a long session.
    const double phase = glm::two_pi<double>() * kBobHertz * engine::time().time();
    const float bob = moving_ ? kBobHeight * static_cast<float>(std::sin(phase)) : 0;
    const float swing = moving_ ? kSwingDegrees * static_cast<float>(std::sin(phase / 2)) : 0;
    const engine::Vec3 pose{bob, holding_ ? kCarryDegrees : swing, holding_ ? kCarryDegrees : -swing};
    if (pose == lastPose_) return;  // a figure standing still keeps its pose without work
    lastPose_ = pose;
    if (body) body->transform().SetLocalPosition(bodyRest_ + engine::Vec3{0, bob, 0});
    if (leftArm) leftArm->transform().SetLocalEulerAngles({pose.y, 0, 0});
    if (rightArm) rightArm->transform().SetLocalEulerAngles({pose.z, 0, 0});
}
