#include "pathfinding/TileGrid.h"

#include <cmath>

#include "engine/GameObject.h"
#include "pathfinding/PathFinder.h"

void TileGrid::OnCreate() { Instance = this; }

int32_t TileGrid::RowFromX(float x) {
    if (std::fmod(x, 1.0f) == 0) return static_cast<int32_t>(x);
    return static_cast<int32_t>(x + 0.5f);
}

int32_t TileGrid::ColFromZ(float z) { return static_cast<int32_t>(z); }

std::vector<int32_t> TileGrid::FindWayOut(const std::vector<GridCell>& cells, int32_t start, int32_t end) {
    MirrorCells(cells);
    return FindWayOut(start, end);
}

void TileGrid::MirrorCells(const std::vector<GridCell>& cells) {
    Tiles.clear();
    Tiles.reserve(cells.size());  // tiles point at each other: the array must not move once built
    anyTileShows_ = false;
    int32_t lastRow = 0, lastCol = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::GameObject& object = *cells[i].object;
        const engine::Vec3 position = object.transform().position();
        const int32_t weight = cells[i].occupied ? TileWeight_Expensive : TileWeight_Default;
        const Tile& tile = Tiles.emplace_back(*this, RowFromX(position.x), ColFromZ(position.z), weight,
                                              static_cast<int32_t>(i), object);
        anyTileShows_ = anyTileShows_ || tile.ShowsSearch();
        if (i == 0 || tile.Row < firstRow_) firstRow_ = tile.Row;
        if (i == 0 || tile.Col < firstCol_) firstCol_ = tile.Col;
        if (i == 0 || tile.Row > lastRow) lastRow = tile.Row;
        if (i == 0 || tile.Col > lastCol) lastCol = tile.Col;
    }
    rows_ = Tiles.empty() ? 0 : lastRow - firstRow_ + 1;
    cols_ = Tiles.empty() ? 0 : lastCol - firstCol_ + 1;
    tileAt_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), -1);
    for (const Tile& tile : Tiles) {
        int32_t& index = tileAt_[static_cast<size_t>((tile.Row - firstRow_) * cols_ + (tile.Col - firstCol_))];
        if (index < 0) index = tile.Stt;  // the earlier of two tiles on one position is the one found
    }
    neighbours_.resize(Tiles.size());
    for (const Tile& tile : Tiles) {
        for (size_t direction = 0; direction < 4; ++direction) {
            const Tile* next = GetTile(tile.Row + kRowStep[direction], tile.Col + kColStep[direction]);
            neighbours_[static_cast<size_t>(tile.Stt)][direction] = next ? next->Stt : -1;
        }
    }
}

std::vector<int32_t> TileGrid::FindWayOut(int32_t start, int32_t end) {
    const auto count = static_cast<int32_t>(Tiles.size());
    if (start < 0 || end < 0 || start >= count || end >= count) {
        startTile = endTile = nullptr;
        outTiles.clear();
        return {};
    }
    startTile = &Tiles[static_cast<size_t>(start)];
    endTile = &Tiles[static_cast<size_t>(end)];
    ResetGrid();
    FindPath(*startTile, *endTile, &PathFinder::FindPathAStar);

    std::vector<int32_t> way;
    way.reserve(outTiles.size());
    for (const Tile* tile : outTiles) way.push_back(tile->Stt);
    return way;
}

TileGrid::Neighbors TileGrid::GetNeighbors(const Tile& tile) { return Neighbors(*this, tile); }

void TileGrid::FindPath(Tile& start, Tile& end, Search search) {
    ResetGrid();
    VisualStepList steps(anyTileShows_);
    outTiles = search(*this, start, end, steps);
    for (const auto& step : steps) step->Execute();
}

void TileGrid::ResetGrid() {
    for (Tile& tile : Tiles) {
        tile.Cost = 0;
        tile.PrevTile = nullptr;
        if (!anyTileShows_) continue;  // colours and texts would go nowhere
        tile.SetText("");
        if (tile.Weight == TileWeight_Default)
            tile.SetColor(TileColor_Default);
        else if (tile.Weight == TileWeight_Infinity)
            tile.SetColor(TileColor_Infinity);
        else if (tile.Weight == TileWeight_Expensive)
            tile.SetColor(TileColor_Expensive);
    }
}
