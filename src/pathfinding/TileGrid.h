#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "pathfinding/Tile.h"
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
    static constexpr int32_t TileWeight_Default = 1;     // an empty cell
    static constexpr int32_t TileWeight_Expensive = 50;  // a cell with a customer on it
    static constexpr int32_t TileWeight_Infinity = 2147483647;

    // A search: fills outSteps and returns the tile path from start to end.
    using Search = std::vector<Tile*> (*)(TileGrid& grid, Tile& start, Tile& end, VisualStepList& outSteps);
    class Neighbors;

    inline static engine::Ref<TileGrid> Instance;  // the grid created last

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
    // The first tile at that position, in index order.
    Tile* GetTile(int32_t row, int32_t col) {
        const int32_t r = row - firstRow_, c = col - firstCol_;
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return nullptr;
        const int32_t index = tileAt_[static_cast<size_t>(r * cols_ + c)];
        return index < 0 ? nullptr : &Tiles[static_cast<size_t>(index)];
    }
    // The tiles at +Col (toward the exit row), -Row, -Col, +Row, in that order, each taken only
    // when the reader asks for it. This order decides every tie between equal ways.
    Neighbors GetNeighbors(const Tile& tile);

protected:
    void OnCreate() override;

private:
    // Integer grid position of a cell: a whole x as it is, any other x shifted by one half, and z,
    // each truncated toward zero (so half-numbered columns 0.5, 1.5 become 1, 2).
    static int32_t RowFromX(float x);
    static int32_t ColFromZ(float z);
    void FindPath(Tile& start, Tile& end, Search search);
    void ResetGrid();
    // The tile one step in the given direction of GetNeighbors' order; a mirrored tile has its
    // four found once, when the cells are mirrored.
    Tile* Neighbor(const Tile& tile, int direction) {
        const auto stt = static_cast<size_t>(tile.Stt);
        if (stt < neighbours_.size() && stt < Tiles.size() && &Tiles[stt] == &tile) {
            const int32_t index = neighbours_[stt][static_cast<size_t>(direction)];
            return index < 0 ? nullptr : &Tiles[static_cast<size_t>(index)];
        }
        return GetTile(tile.Row + kRowStep[direction], tile.Col + kColStep[direction]);
    }
    static constexpr int32_t kRowStep[] = {0, -1, 0, 1};
    static constexpr int32_t kColStep[] = {1, 0, -1, 0};

    // Index of the first tile at each position of the tiles' bounding box, -1 for none.
    std::vector<int32_t> tileAt_;
    int32_t firstRow_ = 0, firstCol_ = 0, rows_ = 0, cols_ = 0;
    std::vector<std::array<int32_t, 4>> neighbours_;  // of each tile, by Stt: tile indices, -1 for none
    bool anyTileShows_ = false;  // a sprite or label shows the search: its records are worth making
};

class TileGrid::Neighbors {
public:
    class iterator {
    public:
        using value_type = Tile*;
        using difference_type = std::ptrdiff_t;
        Tile* operator*() const { return current_; }
        iterator& operator++() {
            LookUpNext();
            return *this;
        }
        void operator++(int) { LookUpNext(); }
        bool operator==(std::default_sentinel_t) const { return current_ == nullptr; }

    private:
        friend class Neighbors;
        iterator(TileGrid& grid, const Tile& tile) : grid_(&grid), tile_(&tile) { LookUpNext(); }
        void LookUpNext() {
            current_ = nullptr;
            while (!current_ && nextDirection_ < 4) current_ = grid_->Neighbor(*tile_, nextDirection_++);
        }

        TileGrid* grid_;
        const Tile* tile_;
        int nextDirection_ = 0;
        Tile* current_ = nullptr;
    };

    Neighbors(TileGrid& grid, const Tile& tile) : grid_(grid), tile_(tile) {}
    iterator begin() const { return iterator(grid_, tile_); }
    std::default_sentinel_t end() const { return {}; }

private:
    TileGrid& grid_;
    const Tile& tile_;
};
