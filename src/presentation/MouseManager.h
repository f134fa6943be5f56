#pragma once
#include <deque>

#include "common/GenericSingleton.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

class HandAnimate;

// Follows the pointer while it is held: keeps a short trail of its screen positions and shows the
// hand figure on the floor under it.
class MouseManager : public GenericSingleton<MouseManager> {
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

protected:
    void OnCreate() override;
    void Update() override;

private:
    void UpdateTrail();
    void UpdateHand();
};
