#include "board/Board.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "board/Cell.h"
#include "common/ListHelpers.h"
#include "common/ReferenceManager.h"
#include "customers/LevelInPlay.h"
#include "customers/WaitingSpots.h"
#include "engine/Engine.h"
#include "pathfinding/TileGrid.h"

void Board::Build(LevelData& data) {
    levelData = &data;
    tileGrid = gameObject().GetComponent<TileGrid>();
    SpawnCells();
    SpawnObstacles();
    FindExitRow();
    CollectExitCells();
}

void Board::SpawnCells() {
    ReferenceManager& references = ReferenceManager::Instance();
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

void Board::FindExitRow() {
    exitZ = -100.0f;
    for (const Cell* cell : cells) {
        const float z = cell->transform().position().z;
        if (z > exitZ) exitZ = z;
    }
}

void Board::CollectExitCells() {
    for (Cell* cell : cells)
        if (cell->transform().position().z == exitZ) exitCells.push_back(cell);
}

Cell* Board::CellAhead(const Cell& origin) const {
    const engine::Vec3 from = origin.transform().position();
    for (Cell* cell : cells) {
        const engine::Vec3 p = cell->transform().position();
        const float dz = p.z - from.z;
        if (p.x == from.x && dz == 1.0f) return cell;
    }
    return nullptr;
}

std::vector<Cell*> Board::CellsWithoutGates() const {
    std::vector<Cell*> normalCells;
    for (Cell* cell : cells)
        if (cell->cellType == CellType::Normal) normalCells.push_back(cell);
    return normalCells;
}

void Board::Tap(Cell* origin) {
    if (origin->IsEmpty()) return;
    // Asked before any search and not reserved: the customer claims it within this tap.
    WaitingSpot* waitingSpot = level->Spots().FirstFreeSpot();
    if (!waitingSpot) return;
    const std::vector<Cell*> way = FindWayOut(origin);
    if (CanMove(way)) origin->ReleaseCustomer(way, waitingSpot);
}

Cell* Board::FindReleasableCell() {
    if (!level->Spots().FirstFreeSpot()) return nullptr;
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

std::vector<Cell*> Board::FindWayOut(Cell* origin) {
    candidateWays.clear();
    const engine::Vec3 from = origin->transform().position();
    std::vector<std::pair<float, Cell*>> exits;
    for (Cell* exit : exitCells) exits.emplace_back(glm::distance(from, exit->transform().position()), exit);
    std::stable_sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // One mirror of the board serves every exit cell: nothing moves during the decision.
    const std::vector<Cell*> mirrored = CellsWithoutGates();
    tileGrid->MirrorCells(GridCellsOf(mirrored));
    const int32_t start = ListHelpers::IndexOf(mirrored, origin);
    for (const auto& [distance, exit] : exits) {
        CandidateWay candidate;
        for (const int32_t index : tileGrid->FindWayOut(start, ListHelpers::IndexOf(mirrored, exit)))
            candidate.cells.push_back(mirrored[static_cast<size_t>(index)]);
        // The grid answers an exit it cannot reach with that exit alone; such a way does not start
        // at the tapped cell and must never win, or a walled-in customer would walk through walls.
        if (candidate.cells.empty() || candidate.cells.front() != origin) continue;
        candidateWays.push_back(std::move(candidate));
    }
    std::stable_sort(candidateWays.begin(), candidateWays.end(), [](const CandidateWay& a, const CandidateWay& b) {
        return a.cells.size() < b.cells.size();
    });
    for (const CandidateWay& candidate : candidateWays)
        if (CanMove(candidate.cells)) return candidate.cells;
    return {};
}

bool Board::CanMove(const std::vector<Cell*>& way) const {
    if (way.empty()) return false;
    for (size_t i = 1; i < way.size(); ++i)
        if (!way[i]->IsEmpty()) return false;
    return true;
}

std::vector<GridCell> Board::GridCellsOf(const std::vector<Cell*>& cells) {
    std::vector<GridCell> mirrored;
    mirrored.reserve(cells.size());
    for (Cell* cell : cells) mirrored.push_back({&cell->gameObject(), !cell->IsEmpty()});
    return mirrored;
}
