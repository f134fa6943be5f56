#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "board/BoardTap.h"
#include "board/CandidateWay.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "level/LevelData.h"

class WaitingSpot;
class Cell;
class LevelInPlay;
class TileGrid;
struct GridCell;

// The board of one attempt at a level: builds a cell per cell record and an obstacle per obstacle
// record, and fixes its exit row (the cells of greatest z) before any customer exists. Its first
// three children are the containers of cells, obstacles and customers. Cells are found by exact
// float equality of world positions, so the cell container must keep whole rows on one z.
class Board : public engine::Behaviour {
public:
    std::vector<CandidateWay> candidateWays;     // candidate ways of the latest tap
    std::vector<engine::GameObject*> obstaclesList;  // record order; children of this board
    std::vector<Cell*> cells;        // board order: every scan of the cells goes through it
    std::vector<Cell*> exitCells;  // the exit row, in board order
    TileGrid* tileGrid = nullptr;       // on this board's own object
    float exitZ = -100.0f;            // world z of the exit row
    LevelData* levelData = nullptr;     // owned by the level controller
    LevelInPlay* level = nullptr;       // the level controller, set before Build; its spots serve the taps

    void Build(LevelData& data);
    // The ground the cells and obstacles cover, half a cell around their centres: the least and the
    // most world x and z.
    std::pair<engine::Vec2, engine::Vec2> Ground() const;
    // The first cell, in board order, at the same world x and exactly 1.0 further in z; none
    // when the grid point ahead is an obstacle, empty or beyond the exit row.
    Cell* CellAhead(const Cell& origin) const;
    // The cells that ways may pass: the normal cells, in board order.
    std::vector<Cell*> CellsWithoutGates() const;

    // A tap on a cell: its customer leaves when a waiting spot is free and a clear way leads to the
    // exit row. Every refusal is silent. A release is kept in the attempt's taps. Returns whether
    // the customer left.
    bool Tap(Cell* origin);
    // Every tap of the attempt that released a customer, in order, including those a replay is still
    // to make again.
    const std::vector<BoardTap>& releasingTaps() const { return taps_; }
    // Before the board's first frame: the taps to make again, each in its own frame, in the place of
    // the pointer's (the touch calls TapReplayDue); the pointer is not heard until the last is made.
    void Replay(const std::vector<BoardTap>& taps);
    bool Replaying() const { return replayed_ < taps_.size(); }
    // Makes the replayed taps due by this frame. A tap that releases nobody ends the replay: the taps
    // not made are dropped and replayFailed is set.
    void TapReplayDue();
    // Frames since the board was built.
    uint64_t FramesSinceBuilt() const;
    bool replayFailed = false;  // status
    // The first cell, in board order, whose customer a tap would release now; none when every tap
    // would be refused. It asks exactly what a tap asks, and leaves the latest tap's ways recorded.
    Cell* FindReleasableCell();
    // The clear way from _slot to an exit cell with the fewest cells (nearer exit, then board order,
    // on a tie), tapped cell first; empty when there is none. It is one of candidateWays, so the
    // next search replaces it.
    const std::vector<Cell*>& FindWayOut(Cell* origin);
    // Every cell after the first (the tapped one) is empty; a one-cell way is always clear.
    bool CanMove(const std::vector<Cell*>& way) const;
    // The cells as the tile grid mirrors them, in the same order.
    static std::vector<GridCell> GridCellsOf(const std::vector<Cell*>& cells);
    static GridCell GridCellOf(Cell& cell);

    engine::GameObject& cellContainer() const { return gameObject().child(0); }
    engine::GameObject& obstacleContainer() const { return gameObject().child(1); }
    engine::GameObject& customerContainer() const { return gameObject().child(2); }

private:
    std::vector<BoardTap> taps_;
    size_t replayed_ = 0;  // taps_ before this one are made
    bool tappingAgain_ = false;  // within a replayed tap, which taps_ holds already
    uint64_t builtAtFrame_ = 0;
    // A tap's mirror of the board and the lists its search fills, kept for the next tap's.
    std::vector<Cell*> mirrored_;
    std::vector<GridCell> gridCells_;
    std::vector<int32_t> wayIndexes_;
    std::vector<std::pair<float, Cell*>> exitsByDistance_;
    std::vector<CandidateWay> spareWays_;  // lists beyond the latest tap's ways
    std::vector<engine::Vec3> wayPoints_;  // the released customer's way, as positions

    bool TapAgain(Cell* origin);
    void CollectCellsWithoutGates(std::vector<Cell*>& into) const;
    void SpawnCells();
    void SpawnObstacles();
    void FindExitRow();
    void CollectExitCells();
    // Gives a tap's lists the room of the largest tap while the board is built, so that no tap
    // allocates: the mirror, each exit's candidate way, the way's positions and the record of taps.
    void MakeTapRoom();
    void MirrorBoard();
};
