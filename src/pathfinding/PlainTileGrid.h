#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "pathfinding/TileLayout.h"

// The tile grid's mirror of a set of cells without any scene objects: the tiles' positions, laid out
// as the tile grid lays them out, their weights and the working values of the search that ran last.
// PathFinder::AStar runs on it exactly as on the board's tile grid, so a copy of the board (the
// solver's model) finds the ways the board finds.
class PlainTileGrid {
public:
    struct Tile {
        int32_t Stt = 0;  // index in Tiles
        int32_t Row = 0;
        int32_t Col = 0;
        int32_t Weight = 0;
        int32_t Cost = 0;
        Tile* PrevTile = nullptr;
    };
    using Neighbors = TileNeighbors<PlainTileGrid, Tile>;

    std::vector<Tile> Tiles;

    PlainTileGrid() = default;
    // One tile per cell at these world positions, in that order.
    explicit PlainTileGrid(const std::vector<engine::Vec3>& cellPositions);
    // Forgets the last search's working values, as the tile grid does before each search.
    void Reset();
    Neighbors GetNeighbors(const Tile& tile) { return Neighbors(*this, tile); }

private:
    friend Neighbors;
    friend Neighbors::iterator;
    Tile* Neighbor(const Tile& tile, int direction) {
        const int32_t index = layout_.NeighborIndex(static_cast<size_t>(tile.Stt), direction);
        return index < 0 ? nullptr : &Tiles[static_cast<size_t>(index)];
    }

    TileLayout layout_;
};
