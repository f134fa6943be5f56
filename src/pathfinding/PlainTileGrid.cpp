/*
 * Turns cell positions into numbered tiles and lays them out once; Reset clears only the search
 * values, so weights and neighbours carry over from one search to the next.
 */
#include "pathfinding/PlainTileGrid.h"

PlainTileGrid::PlainTileGrid(const std::vector<engine::Vec3>& cellPositions) {
    Tiles.reserve(cellPositions.size());
    for (const engine::Vec3& position : cellPositions) {
        Tile tile;
        tile.Stt = static_cast<int32_t>(Tiles.size());
        tile.Row = TileLayout::RowFromX(position.x);
        tile.Col = TileLayout::ColFromZ(position.z);
        Tiles.push_back(tile);
    }
    layout_.Build(Tiles);
}

void PlainTileGrid::Reset() {
    for (Tile& tile : Tiles) {
        tile.Cost = 0;
        tile.PrevTile = nullptr;
    }
}
