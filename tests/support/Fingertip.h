#pragma once
// What a tap picks where a hand figure's fingertip (its object's origin) is seen: the cell of the
// board in play under that point of the screen, or nullptr.
#include "board/Board.h"
#include "board/Cell.h"
#include "board/TouchController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "play/LevelController.h"

// slack (world units across the line of sight) moves the point a little up, down, left or right
// (side 0 to 3): a fingertip near a figure's edge is not inside it.
inline Cell* CellUnderFingertip(const engine::GameObject& hand, float slack = 0, int side = 0) {
    const engine::Camera* camera = engine::Camera::main();
    Board* board = LevelController::Instance().board.get();
    if (!camera || !board) return nullptr;
    const engine::Transform& eye = camera->transform();
    const engine::Vec3 across[] = {eye.up(), -eye.up(), eye.right(), -eye.right()};
    const engine::Vec3 seen = camera->WorldToScreenPoint(hand.transform().position() + across[side % 4] * slack);
    return board->gameObject().GetComponent<TouchController>()->CellAt({seen.x, seen.y});
}
