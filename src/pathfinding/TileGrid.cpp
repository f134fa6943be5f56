/*
 * Answers way queries in two phases: MirrorCells rebuilds the tiles and their layout from the
 * cells, then FindWayOut may run several times on that mirror. Each query clears the search
 * values, has PathFinder::AStar put its path in outTiles and copies the tiles' indexes to the
 * caller. MirrorCells has to come first, since start and end are checked against the tiles it
 * made.
 */
#include "pathfinding/TileGrid.h"

#include "engine/GameObject.h"
#include "pathfinding/PathFinder.h"

void TileGrid::OnCreate() { Instance = this; }

std::vector<int32_t> TileGrid::FindWayOut(const std::vector<GridCell>& cells, int32_t start, int32_t end) {
    MirrorCells(cells);
    return FindWayOut(start, end);
}

void TileGrid::MirrorCells(const std::vector<GridCell>& cells) {
    // Ends the life of the old tiles, so startTile, endTile and outTiles mean something again only
    // after the next query.
    Tiles.clear();
    Tiles.reserve(cells.size());  // tiles point at each other: the array must not move once built
    anyTileShows_ = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::GameObject& object = *cells[i].object;
        const engine::Vec3 position = object.transform().position();
        const Tile& tile =
            Tiles.emplace_back(*this, TileLayout::RowFromX(position.x), TileLayout::ColFromZ(position.z),
                               TileWeights::OfCell(!cells[i].occupied), static_cast<int32_t>(i), object);
        anyTileShows_ = anyTileShows_ || tile.ShowsSearch();
    }
    // Must follow the last emplace_back, because neighbours are worked out from the full set of
    // tiles.
    layout_.Build(Tiles);
}

std::vector<int32_t> TileGrid::FindWayOut(int32_t start, int32_t end) {
    std::vector<int32_t> way;
    FindWayOut(start, end, way);
    return way;
}

void TileGrid::FindWayOut(int32_t start, int32_t end, std::vector<int32_t>& way) {
    way.clear();
    const auto count = static_cast<int32_t>(Tiles.size());
    if (start < 0 || end < 0 || start >= count || end >= count) {
        startTile = endTile = nullptr;
        outTiles.clear();
        return;
    }
    startTile = &Tiles[static_cast<size_t>(start)];
    endTile = &Tiles[static_cast<size_t>(end)];
    ResetGrid();
    FindPath(*startTile, *endTile);
    for (const Tile* tile : outTiles) way.push_back(tile->Stt);
}

void TileGrid::FindPath(Tile& start, Tile& end) {
    ResetGrid();
    // Steps are replayed after the search, over the colours ResetGrid has just painted and in
    // recorded order, so the last step on a tile decides its colour.
    VisualStepList steps(anyTileShows_);
    PathFinder::AStar(*this, start, end, steps, outTiles);
    for (const auto& step : steps) step->Execute();
}

void TileGrid::ResetGrid() {
    for (Tile& tile : Tiles) {
        tile.Cost = 0;
        tile.PrevTile = nullptr;
        if (!anyTileShows_) continue;  // colours and texts would go nowhere
        tile.SetText("");
        // A weight other than these three leaves the sprite's colour as it was.
        if (tile.Weight == TileWeight_Default)
            tile.SetColor(TileColor_Default);
        else if (tile.Weight == TileWeight_Infinity)
            tile.SetColor(TileColor_Infinity);
        else if (tile.Weight == TileWeight_Expensive)
            tile.SetColor(TileColor_Expensive);
    }
}
