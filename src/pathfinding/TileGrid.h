#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "pathfinding/Tile.h"
#include "pathfinding/TileLayout.h"
#include "pathfinding/TileWeights.h"
#include "pathfinding/VisualSteps.h"

// A board cell as the grid mirrors it: its object, whose world position places the tile and whose
// sprite and label may show the search, and whether a customer stands on it.
struct GridCell {
    engine::GameObject* object;
    bool occupied;
};

// Answers, for one tap and one exit cell, along which cells a customer walks off the board. The
// given cells are mirrored into tiles (weighted by occupancy, found by position through an index);
// each query resets them, runs A* and hands the tile path back as indexes into the given cells. A tap mirrors the
// board once and asks once per exit cell: nothing moves or changes hands between those queries.
// Nothing is kept from one tap to the next.
class TileGrid : public engine::Behaviour {
public:
    static constexpr int32_t TileWeight_Default = TileWeights::Default;      // an empty cell
    static constexpr int32_t TileWeight_Expensive = TileWeights::Expensive;  // a cell with a customer on it
    static constexpr int32_t TileWeight_Infinity = TileWeights::Infinity;

    // A search: fills outSteps and returns the tile path from start to end.
    using Search = std::vector<Tile*> (*)(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps);
    using Neighbors = TileNeighbors<TileGrid, Tile>;

    inline static thread_local engine::Ref<TileGrid> Instance;  // the grid created last on this thread

    Tile* startTile = nullptr;
    Tile* endTile = nullptr;
    engine::Color TileColor_Default{0.86f, 0.83f, 0.83f, 1};
    engine::Color TileColor_Expensive{0.19f, 0.65f, 0.43f, 1};
    engine::Color TileColor_Infinity{0.37f, 0.37f, 0.37f, 1};
    engine::Color TileColor_Start{0, 1, 0, 1};
    engine::Color TileColor_End{1, 0, 0, 1};
    engine::Color TileColor_Path{0.73f, 0, 1, 1};
    engine::Color TileColor_Visited{0.75f, 0.55f, 0.38f, 1};
    engine::Color TileColor_Frontier{0.4f, 0.53f, 0.8f, 1};
    std::vector<Tile*> outTiles;
    std::vector<Tile> Tiles;  // index = Stt

    // The way from cells[start] to cells[end], both included, as indexes into cells; end alone when
    // no chain of neighbours joins them. Empty when either index is not one of cells (the caller's
    // -1 for a cell it did not find among them): such a cell has no tile.
    std::vector<int32_t> FindWayOut(const std::vector<GridCell>& cells, int32_t start, int32_t end);
    // The two halves of that query: replaces the tiles with a mirror of the cells as they stand now,
    // then finds the way on them. Several ways may be found on one mirror while the cells stay put.
    void MirrorCells(const std::vector<GridCell>& cells);
    std::vector<int32_t> FindWayOut(int32_t start, int32_t end);
    // The same into way, refilled in place (a tap asks once per exit).
    void FindWayOut(int32_t start, int32_t end, std::vector<int32_t>& way);
    // The first tile at that position, in index order.
    Tile* GetTile(int32_t row, int32_t col) {
        const int32_t index = layout_.IndexAt(row, col);
        return index < 0 ? nullptr : &Tiles[static_cast<size_t>(index)];
    }
    // The tiles at +Col (toward the exit row), -Row, -Col, +Row, in that order, each taken only
    // when the reader asks for it. This order decides every tie between equal ways.
    Neighbors GetNeighbors(const Tile& tile) { return Neighbors(*this, tile); }

protected:
    void OnCreate() override;

private:
    friend Neighbors;
    friend Neighbors::iterator;
    // A* from start to end into outTiles, its steps shown where a tile shows the search.
    void FindPath(Tile& start, Tile& end);
    void ResetGrid();
    // The tile one step in the given direction of GetNeighbors' order; a mirrored tile has its
    // four found once, when the cells are mirrored.
    Tile* Neighbor(const Tile& tile, int direction) {
        const auto stt = static_cast<size_t>(tile.Stt);
        if (stt < layout_.size() && stt < Tiles.size() && &Tiles[stt] == &tile) {
            const int32_t index = layout_.NeighborIndex(stt, direction);
            return index < 0 ? nullptr : &Tiles[static_cast<size_t>(index)];
        }
        return GetTile(tile.Row + TileLayout::kRowStep[direction], tile.Col + TileLayout::kColStep[direction]);
    }

    TileLayout layout_;
    bool anyTileShows_ = false;  // a sprite or label shows the search: its records are worth making
};
