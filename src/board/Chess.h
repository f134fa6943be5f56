#pragma once
#include <vector>

#include "board/ListSlotData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "level/ChessData.h"

class CollectSlot;
class Slot;
class TileGrid;

// The board of one attempt at a level: builds a cell per cell record and an obstacle per obstacle
// record, and fixes its exit row (the cells of greatest z) before any customer exists. Its first
// three children are the containers of cells, obstacles and customers. Cells are found by exact
// float equality of world positions, so the cell container must keep whole rows on one z.
class Chess : public engine::Behaviour {
public:
    std::vector<ListSlotData> listSlotData;     // candidate ways of the latest tap
    std::vector<engine::GameObject*> obstaclesList;  // record order; children of this board
    std::vector<Slot*> slotList;        // board order: every scan of the cells goes through it
    std::vector<Slot*> slotEscapeList;  // the exit row, in board order
    TileGrid* tileGrid = nullptr;       // on this board's own object
    float escapeZ = -100.0f;            // world z of the exit row
    ChessData* chessData = nullptr;     // owned by the level controller

    void GenerateChess(ChessData& _chessData);
    // The first cell, in board order, at the same world x and exactly 1.0 further in z; none
    // when the grid point ahead is an obstacle, empty or beyond the exit row.
    Slot* GetSlotForward(const Slot& _slot) const;
    // The cells that ways may pass: the normal cells, in board order.
    std::vector<Slot*> GetSlotList_RemoveGate() const;

    // A tap on a cell: its customer leaves when a waiting spot is free and a clear way leads to the
    // exit row. Every refusal is silent.
    void TouchSlot(Slot* _slot);
    // The first cell, in board order, whose customer a tap would release now; none when every tap
    // would be refused. It asks exactly what a tap asks, and leaves the latest tap's ways recorded.
    Slot* GetReleasableSlot();
    // The clear way from _slot to an exit cell with the fewest cells (nearer exit, then board order,
    // on a tie), tapped cell first; empty when there is none.
    std::vector<Slot*> GetTilePathFinding(Slot* _slot);
    // Every cell after the first (the tapped one) is empty; a one-cell way is always clear.
    bool CanMove(const std::vector<Slot*>& _slotArray) const;

    engine::GameObject& slotContainer() const { return gameObject().child(0); }
    engine::GameObject& obstacleContainer() const { return gameObject().child(1); }
    engine::GameObject& humanContainer() const { return gameObject().child(2); }

private:
    void SpawnSlot();
    void SpawnObstacle();
    void SetEscapePosition();
    void SetSlotEscape();
};
