#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "pathfinding/Tile.h"
#include "pathfinding/VisualSteps.h"

class Slot;

// Answers, for one tap and one exit cell, along which cells a customer walks off the board. Every
// query mirrors the given cells into fresh tiles (weighted by occupancy), runs A* and hands the
// cells of the tile path back. Boards are small, so nothing is indexed or cached between queries.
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

    // The cells of the way from startPark to endPark, both included; endPark alone when no chain of
    // neighbours joins them. Empty when either cell is not in listPark: such a cell has no tile.
    std::vector<Slot*> GetTilePathFinding(const std::vector<Slot*>& listPark, Slot* startPark, Slot* endPark);
    // The first tile at that position, in index order.
    Tile* GetTile(int32_t row, int32_t col);
    // The tiles at +Col (toward the exit row), -Row, -Col, +Row, in that order, each looked up only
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
        void LookUpNext();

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
