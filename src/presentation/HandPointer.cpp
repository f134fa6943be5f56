#include "presentation/HandPointer.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "presentation/HandAnimate.h"

namespace {
constexpr float kRayLength = 1000;
// World units from the shown point toward the eye: the hand hovers above the figures in front.
constexpr float kHover = 1.6f;
// Adding the 20th position drops the oldest, so the trail holds at most 19 between frames.
constexpr size_t kTrailCap = 20;
}  // namespace

void HandPointer::OnCreate() { GenericSingleton<HandPointer>::OnCreate(); }

void HandPointer::Update() {
    UpdateTrail();
    UpdateHand();
}

void HandPointer::UpdateTrail() {
    if (!engine::input().PointerHeld()) return;
    const engine::Vec2 pointer = engine::input().PointerPosition();
    const engine::Vec3 position{pointer.x, pointer.y, 0};
    if (!mousePositionList.empty() && engine::VectorsEqual(position, mousePositionList.back())) return;
    mousePositionList.push_back(position);
    if (mousePositionList.size() >= kTrailCap) mousePositionList.pop_front();
}

void HandPointer::UpdateHand() {
    // A manager made on demand has no hand to show.
    if (!hand) return;
    if (engine::input().PointerDown() && engine::time().frameCount() != pointedInFrame_) pointAt_.reset();
    if (pointAt_) {
        hand->gameObject().SetActive(true);
        hand->transform().SetPosition(HandPositionFor(*pointAt_));
        return;
    }
    // The ray is cast only for a held pointer: most frames have none, and a ray passes every collider.
    const auto onFloor = [&] { return !engine::VectorsEqual(GetMousePosition3D(), engine::Vec3{0, 0, 0}); };
    if (!engine::input().PointerHeld() || engine::input().PointerOverUI() || !onFloor()) {
        // Called on every such frame, also while already hidden: each call starts a new shrink.
        hand->Hide();
        return;
    }
    engine::GameObject& figure = hand->gameObject();
    figure.SetActive(true);
    figure.transform().SetPosition(Hovering(GetMousePosition3D()));
}

engine::Vec3 HandPointer::Hovering(const engine::Vec3& shown) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return shown;
    return shown + glm::normalize(camera->transform().position() - shown) * kHover;
}

engine::Vec3 HandPointer::HandPositionFor(const engine::Vec3& floorPoint) const {
    return Hovering(floorPoint + engine::Vec3(0, touchHeight, 0));
}

engine::Vec3 HandPointer::GetMousePosition3D() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {0, 0, 0};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::input().PointerPosition()), kRayLength,
                                  layerPlaneMouse, hit))
        return {0, 0, 0};
    return {hit.point.x, 0, hit.point.z};
}

void HandPointer::PointAt(const engine::Vec3& floorPoint) {
    pointAt_ = engine::Vec3{floorPoint.x, 0, floorPoint.z};
    pointedInFrame_ = engine::time().frameCount();
    if (hand) {
        hand->gameObject().SetActive(true);
        hand->transform().SetPosition(HandPositionFor(*pointAt_));
    }
}

engine::Vec3 HandPointer::MouseDirection() const {
    if (mousePositionList.size() < 2) return {0, 0, 0};
    return mousePositionList.back() - mousePositionList.front();
}
