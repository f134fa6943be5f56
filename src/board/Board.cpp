/*
 * Builds one attempt's board from its level data and decides whether a tapped customer may leave.
 * A tap looks for a free waiting spot, mirrors the normal cells into the tile grid, searches a way
 * to the exit cells and releases the customer along the first clear one. Replayed taps take the
 * same path, so they meet the same refusals. The search lists are members reused from tap to tap,
 * which means that each search overwrites the result of the one before.
 */
#include "board/Board.h"

#include <algorithm>
#include <utility>

#include "board/BoardRules.h"
#include "board/Cell.h"
#include "common/ListHelpers.h"
#include "common/ReferenceManager.h"
#include "customers/LevelInPlay.h"
#include "customers/WaitingSpots.h"
#include "engine/Engine.h"
#include "pathfinding/TileGrid.h"

namespace {
engine::Vec3 PositionOf(const Cell* cell) { return cell->transform().position(); }
}  // namespace

// The order matters: the exit row is read from the spawned cells, the exit cells from the exit
// row, and the tap lists are sized from both and from the grid. builtAtFrame_ is the zero from
// which the frames of recorded taps count.
void Board::Build(LevelData& data) {
    levelData = &data;
    builtAtFrame_ = engine::time().frameCount();
    tileGrid = gameObject().GetComponent<TileGrid>();
    SpawnCells();
    SpawnObstacles();
    FindExitRow();
    CollectExitCells();
    MakeTapRoom();
}

void Board::MakeTapRoom() {
    if (!tileGrid) return;
    MirrorBoard();
    // The room assumes that a way passes a normal cell at most once, so none is longer than their
    // number. With 30 normal cells and 6 exit cells, 6 spare lists of 30 are made.
    const size_t wayCells = mirrored_.size();
    wayIndexes_.reserve(wayCells);
    wayPoints_.reserve(wayCells);
    tileGrid->outTiles.reserve(wayCells);
    exitsByDistance_.reserve(exitCells.size());
    candidateWays.reserve(exitCells.size());
    spareWays_.resize(exitCells.size());
    for (CandidateWay& spare : spareWays_) spare.cells.reserve(wayCells);
    // The max keeps a negative customer count from becoming a huge size_t.
    taps_.reserve(static_cast<size_t>(std::max(levelData->customerCount, 0)));
}

// mirrored_ and gridCells_ share their order, so index i in the grid's answer is mirrored_[i].
// Occupancy is taken as it is now, so the mirror must be made again once a customer has moved.
void Board::MirrorBoard() {
    CollectCellsWithoutGates(mirrored_);
    gridCells_.clear();
    for (Cell* cell : mirrored_) gridCells_.push_back(GridCellOf(*cell));
    tileGrid->MirrorCells(gridCells_);
}

std::pair<engine::Vec2, engine::Vec2> Board::Ground() const {
    constexpr float kHalfCell = 0.5f;
    // Starts inside out so that the first object sets both corners. Cells at x 0 and 3 give -0.5
    // to 3.5; with no objects at all the inverted corners are returned.
    engine::Vec2 least{1e30f, 1e30f}, most{-1e30f, -1e30f};
    auto cover = [&](const engine::GameObject& object) {
        const engine::Vec3 p = object.transform().position();
        least = glm::min(least, engine::Vec2(p.x, p.z) - kHalfCell);
        most = glm::max(most, engine::Vec2(p.x, p.z) + kHalfCell);
    };
    for (const Cell* cell : cells) cover(cell->gameObject());
    for (const engine::GameObject* obstacle : obstaclesList) cover(*obstacle);
    return {least, most};
}

void Board::SpawnCells() {
    ReferenceManager& references = ReferenceManager::Instance();
    // Record order becomes board order, and recorded taps name cells by that index. Reordering the
    // records would make a replay tap other cells.
    for (CellData& data : levelData->cells) {
        Cell& cell = engine::scene().Instantiate<Cell>(references.cellTemplate, &cellContainer());
        cell.Activate(data, *this);
        cells.push_back(&cell);
    }
}

void Board::SpawnObstacles() {
    ReferenceManager& references = ReferenceManager::Instance();
    for (const ObstacleData& data : levelData->obstaclesList) {
        engine::GameObject& obstacle = engine::scene().Instantiate(references.obstacleTemplate, &obstacleContainer());
        obstacle.transform().SetPosition(data.obstaclePosition);
        obstaclesList.push_back(&obstacle);
    }
}

void Board::FindExitRow() { exitZ = BoardRules::ExitRowZ(cells, PositionOf); }

void Board::CollectExitCells() {
    for (Cell* cell : cells)
        if (cell->transform().position().z == exitZ) exitCells.push_back(cell);
}

Cell* Board::CellAhead(const Cell& origin) const {
    const engine::Vec3 from = origin.transform().position();
    for (Cell* cell : cells)
        if (BoardRules::IsStraightAhead(from, cell->transform().position())) return cell;
    return nullptr;
}

std::vector<Cell*> Board::CellsWithoutGates() const {
    std::vector<Cell*> normalCells;
    CollectCellsWithoutGates(normalCells);
    return normalCells;
}

void Board::CollectCellsWithoutGates(std::vector<Cell*>& into) const {
    // Clearing keeps the capacity, so refilling the same list on a later tap needs no new memory.
    into.clear();
    for (Cell* cell : cells)
        if (cell->cellType == CellType::Normal) into.push_back(cell);
}

bool Board::Tap(Cell* origin) {
    if (origin->IsEmpty()) return false;
    // Asked before any search and not reserved: the customer claims it within this tap.
    WaitingSpot* waitingSpot = level->Spots().FirstFreeSpot();
    if (!waitingSpot) return false;
    // Refers into candidateWays, or to a shared empty list when no way is clear, so it must be
    // used before another search runs. CanMove has to refuse that empty list.
    const std::vector<Cell*>& way = FindWayOut(origin);
    if (!CanMove(way)) return false;
    wayPoints_.clear();
    for (const Cell* wayCell : way) wayPoints_.push_back(wayCell->transform().position());
    origin->ReleaseCustomer(wayPoints_, waitingSpot);
    if (!tappingAgain_) {
        // A release of cells[4] 90 frames after Build is kept as frame 90, cell 4. A replayed tap
        // skips this, or it would be in the record twice.
        taps_.push_back({FramesSinceBuilt(), ListHelpers::IndexOf(cells, origin)});
        replayed_ = taps_.size();  // a tap of the player's own comes after any replay
    }
    return true;
}

uint64_t Board::FramesSinceBuilt() const { return engine::time().frameCount() - builtAtFrame_; }

void Board::Replay(const std::vector<BoardTap>& taps) {
    taps_.assign(taps.begin(), taps.end());  // into the room made for the attempt's taps
    replayed_ = 0;
}

void Board::TapReplayDue() {
    // The taps must be in ascending frame order, as the loop stops at the first one still ahead.
    // Comparing with <= also makes a tap whose frame has already passed.
    while (Replaying() && taps_[replayed_].frame <= FramesSinceBuilt()) {
        const int index = taps_[replayed_].cell;
        const bool released = index >= 0 && index < static_cast<int>(cells.size()) && TapAgain(cells[static_cast<size_t>(index)]);
        if (released) {
            ++replayed_;
        } else {
            // Cutting the list to the taps made ends both the replay and this loop. If the third
            // of five taps fails, replayed_ is 2 and the first two stay as the attempt's record.
            taps_.resize(replayed_);
            replayFailed = true;
        }
    }
}

bool Board::TapAgain(Cell* origin) {
    tappingAgain_ = true;
    const bool released = Tap(origin);
    tappingAgain_ = false;
    return released;
}

Cell* Board::FindReleasableCell() {
    if (!level->Spots().FirstFreeSpot()) return nullptr;
    // FindWayOut overwrites candidateWays for every cell tried, so the latest tap's ways are
    // copied here and put back at the end.
    const std::vector<CandidateWay> latestTap = candidateWays;
    Cell* releasable = nullptr;
    for (Cell* cell : cells) {
        if (!cell->IsEmpty() && CanMove(FindWayOut(cell))) {
            releasable = cell;
            break;
        }
    }
    candidateWays = latestTap;
    return releasable;
}

const std::vector<Cell*>& Board::FindWayOut(Cell* origin) {
    // The latest tap's ways and the spare lists are this tap's room.
    for (CandidateWay& spare : spareWays_) candidateWays.push_back(std::move(spare));
    spareWays_.clear();
    // One mirror of the board serves every exit cell: nothing moves during the decision.
    MirrorBoard();
    // Indexes here count in mirrored_, not in cells. With a gate first and two normal cells after
    // it, cells[2] is mirrored_[1].
    const int32_t start = ListHelpers::IndexOf(mirrored_, origin);
    const auto search = [&](Cell* exit, std::vector<Cell*>& way) {
        tileGrid->FindWayOut(start, ListHelpers::IndexOf(mirrored_, exit), wayIndexes_);
        way.clear();
        for (const int32_t index : wayIndexes_) way.push_back(mirrored_[static_cast<size_t>(index)]);
    };
    const auto cellsOf = [](CandidateWay& way) -> std::vector<Cell*>& { return way.cells; };
    const size_t found =
        BoardRules::FillCandidateWays(origin, exitCells, PositionOf, search, cellsOf, exitsByDistance_, candidateWays);
    // Entries from found onward hold no way of this search. They move to the spares, leaving only
    // this tap's candidates.
    while (candidateWays.size() > found) {
        spareWays_.push_back(std::move(candidateWays.back()));
        candidateWays.pop_back();
    }
    // A candidate may still be blocked by a customer, so each is tested, and the first clear one
    // in the order FillCandidateWays left wins.
    for (const CandidateWay& candidate : candidateWays)
        if (CanMove(candidate.cells)) return candidate.cells;
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<Cell*> none;
    return none;
}

bool Board::CanMove(const std::vector<Cell*>& way) const {
    return BoardRules::IsClear(way, [](const Cell* cell) { return cell->IsEmpty(); });
}

std::vector<GridCell> Board::GridCellsOf(const std::vector<Cell*>& cells) {
    std::vector<GridCell> mirrored;
    mirrored.reserve(cells.size());
    for (Cell* cell : cells) mirrored.push_back(GridCellOf(*cell));
    return mirrored;
}

// The flag is true for an occupied cell, the reverse of IsEmpty.
GridCell Board::GridCellOf(Cell& cell) { return {&cell.gameObject(), !cell.IsEmpty()}; }
