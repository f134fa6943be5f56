/*
 * Turns a press into a tap on the board: each frame UpdateTouch looks for a new press, casts a ray
 * from the main camera through the pointer and hands the cell it hits to the board. Without a
 * camera or a hit, nothing is tapped.
 */
#include "board/TouchController.h"

#include "board/Chess.h"
#include "board/Slot.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace {
constexpr float kTouchReach = 100;
}

void TouchController::OnCreate() { chess = gameObject().GetComponent<Chess>(); }

void TouchController::UpdateTouch() {
    if (!engine::input().PointerDown()) return;
    if (Slot* touched = GetTouchSlot()) chess->TouchSlot(touched);
}

Slot* TouchController::GetTouchSlot() const { return SlotAt(engine::input().PointerPosition()); }

Slot* TouchController::SlotAt(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, kTouchReach, layerSLot, hit)) return nullptr;
    return hit.collider->gameObject().GetComponent<Slot>();
}
