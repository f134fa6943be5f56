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
// hand figure on the floor under it.
class HandPointer : public GenericSingleton<HandPointer> {
public:
    // References
    engine::LayerMask layerPlaneMouse;
    engine::Ref<HandAnimate> hand;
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

protected:
    void OnCreate() override;
    void Update() override;

private:
    std::optional<engine::Vec3> pointAt_;
    uint64_t pointedInFrame_ = 0;

    void UpdateTrail();
    void UpdateHand();
};
