#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "common/GenericSingleton.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

class HandAnimate;

// Follows the pointer while it is held: keeps a short trail of its screen positions and shows the
// hand figure over the floor under it. A hand figure's fingertip is at its object's origin; the
// figure hovers between the point it shows and the eye, so the fingertip is seen on that point.
class HandPointer : public GenericSingleton<HandPointer> {
public:
    // References
    engine::LayerMask layerPlaneMouse;
    engine::Ref<HandAnimate> hand;
    // Set by the scene: how far above a pointed floor point the fingertip rests, the middle of a
    // customer standing there, whose figure a tap on that point of the screen picks.
    float touchHeight = 0;
    // Status: recent pointer positions in screen pixels (z = 0), oldest first.
    std::deque<engine::Vec3> mousePositionList;

    // The floor point under the pointer with its height set to 0, or zero when the ray hits nothing.
    engine::Vec3 GetMousePosition3D() const;
    // Newest minus oldest trail position, or zero while the trail holds fewer than two.
    engine::Vec3 MouseDirection() const;
    // Shows the hand pointing at a point on the floor (a hint) until the pointer next goes down (a press
    // in this frame is the one that asked for the hint).
    void PointAt(const engine::Vec3& floorPoint);
    bool pointing() const { return pointAt_.has_value(); }
    // The floor point pointed at while pointing.
    const std::optional<engine::Vec3>& pointedAt() const { return pointAt_; }
    // Where a hand figure stands for its fingertip to be seen on the customer standing at floorPoint
    // (lifted by touchHeight; hovering toward the main camera).
    engine::Vec3 HandPositionFor(const engine::Vec3& floorPoint) const;

protected:
    void OnCreate() override;
    void Update() override;

private:
    std::optional<engine::Vec3> pointAt_;
    uint64_t pointedInFrame_ = 0;

    // Where a hand figure stands for its fingertip to be seen on the point shown.
    static engine::Vec3 Hovering(const engine::Vec3& shown);
    void UpdateTrail();
    void UpdateHand();
};
