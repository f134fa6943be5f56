#pragma once
#include <span>
#include <vector>

#include "board/CellType.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Task.h"
#include "level/GatePreview.h"
#include "level/LevelData.h"

class Board;
class WaitingSpot;
class Customer;

// One cell of the board. A normal cell creates its one customer shortly after the board is built;
// a gate never holds a customer of its own and releases its queue, one per second, onto the cell
// straight ahead once that cell is free and has supplied its own.
class Cell : public engine::Behaviour, public GatePreview {
public:
    CellType cellType = CellType::Normal;
    // The cell's record inside the level record of this attempt; its colorHumanList is the queue
    // still to supply and shrinks during play.
    CellData* cellData = nullptr;
    engine::Ref<engine::GameObject> ground;  // shown for a normal cell
    engine::Ref<engine::GameObject> gateObject;  // shown for a gate
    engine::Ref<engine::TextMesh> textGateNumber;  // a gate's count still to release
    engine::Ref<Customer> customer;  // owned by the board's customer container, not by the cell
    engine::Ref<Board> board;
    engine::Ref<Cell> cellAhead;  // gates only
    // Beside the plate's collider, the shapes of what else may be drawn on the cell, so that a tap
    // picks what the player sees: the gate model's, hit only on a gate, and the standing customer's
    // figure, hit only while the cell holds one.
    std::vector<engine::Ref<engine::Collider>> gateColliders;
    std::vector<engine::Ref<engine::Collider>> customerColliders;

    // Places and types the cell at once; the customer or the gate comes 0.1 s later, so that the
    // board's exit row is worked out while every cell is still empty.
    void Activate(CellData& data, Board& owner);
    void SetData();
    void SetType();
    void SpawnCustomer();
    void SpawnCustomerOfColor(int colorNumber);
    engine::Task ReleaseFromGate();
    void ForgetCustomer();
    // The cell is empty from this call on, in the frame of the tap. way: the positions of the way's
    // cells, read within the call.
    void ReleaseCustomer(std::span<const engine::Vec3> way, WaitingSpot* waitingSpot);
    bool IsEmpty() const;
    // Nothing more to supply: the queue is empty.
    bool IsGateEmpty() const;
    // The level author's preview of a gate.
    void SetGateCount(int gateCount) override;

private:
    Customer& MakeCustomer();
    // The customer stands on this cell, coloured, from now on.
    void StandCustomer(Customer& arriving, int colorNumber);
    void MakeGateCustomers();
    // The gate's next customer made ahead, shown; a new one should the queue outgrow them.
    Customer& NextGateCustomer();
    void PlaceCustomer(Customer* newCustomer);
    void ShowGate(bool gate);
    void ShowGateNumber(int count);

    // A gate's customers, one per entry of its queue at set-up, in queue order, and the next to release.
    std::vector<engine::Ref<Customer>> gateCustomers_;
    size_t nextGateCustomer_ = 0;
};
