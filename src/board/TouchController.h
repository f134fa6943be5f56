#pragma once
#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

class Chess;
class Slot;

// Hands the cell under the pointer to the board when a touch begins.
class TouchController : public engine::Behaviour {
public:
    engine::LayerMask layerSLot;  // set in the board template: the cells' collider layers
    engine::Ref<Chess> chess;     // on the same object, taken at creation

    void UpdateTouch();
    // The cell whose collider the pointer's ray hits first, within reach; none otherwise.
    Slot* GetTouchSlot() const;
    // The cell a tap at this screen point would pick (what GetTouchSlot asks for the pointer).
    Slot* SlotAt(engine::Vec2 screenPoint) const;

protected:
    void OnCreate() override;
    void Update() override { UpdateTouch(); }
};
