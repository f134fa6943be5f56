#include "pathfinding/TileGrid.h"

#include "board/Cell.h"
#include "common/ListHelpers.h"
#include "engine/GameObject.h"
#include "pathfinding/PathFinder.h"

void TileGrid::OnCreate() { Instance = this; }

std::vector<Cell*> TileGrid::FindWayOut(const std::vector<Cell*>& listPark, Cell* startPark, Cell* endPark) {
    MirrorCells(listPark);
    return FindWayOut(startPark, endPark);
}

void TileGrid::MirrorCells(const std::vector<Cell*>& listPark) {
    Tiles.clear();
    Tiles.reserve(listPark.size());  // tiles point at each other: the array must not move once built
    cells_ = listPark;
    anyTileShows_ = false;
    for (size_t i = 0; i < listPark.size(); ++i) {
        Cell& cell = *listPark[i];
        const engine::Vec3 position = cell.transform().position();
        const Tile& tile =
            Tiles.emplace_back(*this, TileLayout::RowFromX(position.x), TileLayout::ColFromZ(position.z),
                               TileWeights::OfCell(cell.IsEmpty()), static_cast<int32_t>(i), cell.gameObject());
        anyTileShows_ = anyTileShows_ || tile.ShowsSearch();
    }
    layout_.Build(Tiles);
}

std::vector<Cell*> TileGrid::FindWayOut(Cell* startPark, Cell* endPark) {
    const int32_t a = ListHelpers::IndexOf(cells_, startPark);
    const int32_t b = ListHelpers::IndexOf(cells_, endPark);
    if (a < 0 || b < 0) {
        startTile = endTile = nullptr;
        outTiles.clear();
        return {};
    }
    startTile = &Tiles[a];
    endTile = &Tiles[b];
    ResetGrid();
    FindPath(*startTile, *endTile, &PathFinder::FindPathAStar);

    std::vector<Cell*> cells;
    cells.reserve(outTiles.size());
    for (const Tile* tile : outTiles) cells.push_back(cells_[tile->Stt]);
    return cells;
}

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
