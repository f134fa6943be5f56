#pragma once
#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

class Board;
class Cell;

// Hands the cell under the pointer to the board when a touch begins.
class TouchController : public engine::Behaviour {
public:
    engine::LayerMask cellLayer;  // set in the board template: the cells' collider layers
    engine::Ref<Board> board;     // on the same object, taken at creation

    void UpdateTouch();
    // The cell whose collider the pointer's ray hits first, within reach; none otherwise.
    Cell* CellUnderPointer() const;
    // The cell a tap at this screen point would pick (what CellUnderPointer asks for the pointer).
    Cell* CellAt(engine::Vec2 screenPoint) const;

protected:
    void OnCreate() override;
    void Update() override { UpdateTouch(); }
};
