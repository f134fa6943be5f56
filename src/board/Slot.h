#pragma once
#include <vector>

#include "board/SlotType.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Task.h"
#include "level/ChessData.h"

class Chess;
class CollectSlot;
class Human;

// One cell of the board. A normal cell creates its one customer shortly after the board is built;
// a gate never holds a customer of its own and releases its queue, one per second, onto the cell
// straight ahead once that cell is free and has supplied its own.
class Slot : public engine::Behaviour {
public:
    SlotType eSlotType = SlotType::Slot_Normal;
    // The cell's record inside the level record of this attempt; its colorHumanList is the queue
    // still to supply and shrinks during play.
    SlotData* slotData = nullptr;
    engine::Ref<engine::GameObject> slotGround;  // shown for a normal cell
    engine::Ref<engine::GameObject> gateObject;  // shown for a gate
    engine::Ref<engine::TextMesh> textGateNumber;  // a gate's count still to release
    engine::Ref<Human> human;  // owned by the board's customer container, not by the cell
    engine::Ref<Chess> chess;
    engine::Ref<Slot> slotForward;  // gates only
    // Beside the plate's collider, the shapes of what else may be drawn on the cell, so that a tap
    // picks what the player sees: the gate model's, hit only on a gate, and the standing customer's
    // figure, hit only while the cell holds one.
    std::vector<engine::Ref<engine::Collider>> gateColliders;
    std::vector<engine::Ref<engine::Collider>> humanColliders;

    // Places and types the cell at once; the customer or the gate comes 0.1 s later, so that the
    // board's exit row is worked out while every cell is still empty.
    void Active(SlotData& _slotData, Chess& _chess);
    void SetData();
    void SetType();
    void SpawnHuman();
    void SpawnHumanByColor(int _colorNumber);
    engine::Task C_GateSpawnHuman();
    void RemoveHuman();
    // The cell is empty from this call on, in the frame of the tap.
    void ReleaseHuman(const std::vector<Slot*>& _slotArray, CollectSlot* _collectSlot);
    bool IsEmpty() const;
    // Nothing more to supply: the queue is empty.
    bool IsOverColorNumber() const;
    // The level author's preview of a gate.
    void SetGateEditor(int _count);

private:
    void SetHuman(Human* _human);
    void ShowGate(bool gate);
    void ShowGateNumber(int count);
};
