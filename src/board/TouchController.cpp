/*
 * Turns a press into a tap on the board. UpdateTouch first lets a running replay take the frame,
 * and otherwise casts a ray from the main camera through the pointer and taps the cell it hits. A
 * press that hits no cell does nothing.
 */
#include "board/TouchController.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace {
constexpr float kTouchReach = 100;
}

void TouchController::OnCreate() { board = gameObject().GetComponent<Board>(); }

void TouchController::UpdateTouch() {
    // A replay taps where the player's taps were taken; the pointer waits for it.
    if (board->Replaying()) {
        // The pointer is not read on this path, so a press made during a replay is dropped, not
        // kept for later.
        board->TapReplayDue();
        return;
    }
    if (!engine::input().PointerDown()) return;
    if (Cell* touched = CellUnderPointer()) board->Tap(touched);
}

Cell* TouchController::CellUnderPointer() const { return CellAt(engine::input().PointerPosition()); }

Cell* TouchController::CellAt(engine::Vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, kTouchReach, cellLayer, hit)) return nullptr;
    return hit.collider->gameObject().GetComponent<Cell>();
}
