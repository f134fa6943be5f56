#include "pathfinding/TileGrid.h"

#include <cmath>

#include "board/Slot.h"
#include "common/IListExtensions.h"
#include "engine/GameObject.h"
#include "pathfinding/PathFinder.h"

void TileGrid::OnCreate() { Instance = this; }

int32_t TileGrid::RowFromX(float x) {
    if (std::fmod(x, 1.0f) == 0) return static_cast<int32_t>(x);
    return static_cast<int32_t>(x + 0.5f);
}

int32_t TileGrid::ColFromZ(float z) { return static_cast<int32_t>(z); }

std::vector<Slot*> TileGrid::GetTilePathFinding(const std::vector<Slot*>& listPark, Slot* startPark, Slot* endPark) {
    Tiles.clear();
    Tiles.reserve(listPark.size());  // tiles point at each other: the array must not move once built
    for (size_t i = 0; i < listPark.size(); ++i) {
        Slot& cell = *listPark[i];
        const engine::Vec3 position = cell.transform().position();
        const int32_t weight = cell.IsEmpty() ? TileWeight_Default : TileWeight_Expensive;
        Tiles.emplace_back(*this, RowFromX(position.x), ColFromZ(position.z), weight, static_cast<int32_t>(i),
                           cell.gameObject());
    }

    const int32_t a = IListExtensions::GetSttInList(listPark, startPark);
    const int32_t b = IListExtensions::GetSttInList(listPark, endPark);
    if (a < 0 || b < 0) {
        startTile = endTile = nullptr;
        outTiles.clear();
        return {};
    }
    startTile = &Tiles[a];
    endTile = &Tiles[b];
    ResetGrid();
    FindPath(*startTile, *endTile, &PathFinder::FindPath_AStar);

    std::vector<Slot*> cells;
    cells.reserve(outTiles.size());
    for (const Tile* tile : outTiles) cells.push_back(listPark[tile->Stt]);
    return cells;
}

Tile* TileGrid::GetTile(int32_t row, int32_t col) {
    for (Tile& tile : Tiles)
        if (tile.Row == row && tile.Col == col) return &tile;
    return nullptr;
}

TileGrid::Neighbors TileGrid::GetNeighbors(const Tile& tile) { return Neighbors(*this, tile); }

void TileGrid::Neighbors::iterator::LookUpNext() {
    struct Offset {
        int32_t row, col;
    };
    static constexpr Offset kDirections[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    current_ = nullptr;
    while (!current_ && nextDirection_ < 4) {
        const Offset& d = kDirections[nextDirection_++];
        current_ = grid_->GetTile(tile_->Row + d.row, tile_->Col + d.col);
    }
}

void TileGrid::FindPath(Tile& start, Tile& end, Search search) {
    ResetGrid();
    VisualStepList steps;
    outTiles = search(*this, start, end, steps);
    for (const auto& step : steps) step->Execute();
}

void TileGrid::ResetGrid() {
    for (Tile& tile : Tiles) {
        tile.Cost = 0;
        tile.PrevTile = nullptr;
        tile.SetText("");
        if (tile.Weight == TileWeight_Default)
            tile.SetColor(TileColor_Default);
        else if (tile.Weight == TileWeight_Infinity)
            tile.SetColor(TileColor_Infinity);
        else if (tile.Weight == TileWeight_Expensive)
            tile.SetColor(TileColor_Expensive);
    }
}
