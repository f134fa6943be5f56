#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// Where the tiles of one path query stand: each tile's integer grid position from its cell's world
// position, the first tile (in index order) at each position, and each tile's four neighbours in
// the order that decides every tie between equal ways. The board's tile grid and the solver's plain
// grid both lay their tiles out with it.
class TileLayout {
public:
    static constexpr int kDirections = 4;
    // The neighbours' order: +Col (toward the exit row), -Row, -Col, +Row.
    static constexpr int32_t kRowStep[kDirections] = {0, -1, 0, 1};
    static constexpr int32_t kColStep[kDirections] = {1, 0, -1, 0};

    // Integer grid position of a cell: a whole x as it is, any other x shifted by one half, and z,
    // each truncated toward zero (so half-numbered columns 0.5, 1.5 become 1, 2).
    static int32_t RowFromX(float x);
    static int32_t ColFromZ(float z);

    // Lays out tiles with members Row, Col and Stt (their index), in index order.
    template <class Tiles>
    void Build(const Tiles& tiles);
    // The index of the first tile at that position; -1 for none.
    int32_t IndexAt(int32_t row, int32_t col) const {
        const int32_t r = row - firstRow_, c = col - firstCol_;
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return -1;
        return tileAt_[static_cast<size_t>(r * cols_ + c)];
    }
    // The index of the tile one step from tile index in that direction; -1 for none.
    int32_t NeighborIndex(size_t index, int direction) const {
        return neighbours_[index][static_cast<size_t>(direction)];
    }
    size_t size() const { return neighbours_.size(); }

private:
    // Index of the first tile at each position of the tiles' bounding box, -1 for none.
    std::vector<int32_t> tileAt_;
    int32_t firstRow_ = 0, firstCol_ = 0, rows_ = 0, cols_ = 0;
    std::vector<std::array<int32_t, kDirections>> neighbours_;  // of each tile: tile indices, -1 for none
};

// A tile's neighbours in TileLayout's order, each looked up only when the reader asks for it.
// Grid::Neighbor(tile, direction) answers one direction.
template <class Grid, class Tile>
class TileNeighbors {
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
        friend class TileNeighbors;
        iterator(Grid& grid, const Tile& tile) : grid_(&grid), tile_(&tile) { LookUpNext(); }
        void LookUpNext() {
            current_ = nullptr;
            while (!current_ && nextDirection_ < TileLayout::kDirections)
                current_ = grid_->Neighbor(*tile_, nextDirection_++);
        }

        Grid* grid_;
        const Tile* tile_;
        int nextDirection_ = 0;
        Tile* current_ = nullptr;
    };

    TileNeighbors(Grid& grid, const Tile& tile) : grid_(grid), tile_(tile) {}
    iterator begin() const { return iterator(grid_, tile_); }
    std::default_sentinel_t end() const { return {}; }

private:
    Grid& grid_;
    const Tile& tile_;
};

template <class Tiles>
void TileLayout::Build(const Tiles& tiles) {
    int32_t lastRow = 0, lastCol = 0;
    bool first = true;
    for (const auto& tile : tiles) {
        if (first || tile.Row < firstRow_) firstRow_ = tile.Row;
        if (first || tile.Col < firstCol_) firstCol_ = tile.Col;
        if (first || tile.Row > lastRow) lastRow = tile.Row;
        if (first || tile.Col > lastCol) lastCol = tile.Col;
        first = false;
    }
    rows_ = first ? 0 : lastRow - firstRow_ + 1;
    cols_ = first ? 0 : lastCol - firstCol_ + 1;
    tileAt_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), -1);
    for (const auto& tile : tiles) {
        int32_t& index = tileAt_[static_cast<size_t>((tile.Row - firstRow_) * cols_ + (tile.Col - firstCol_))];
        if (index < 0) index = tile.Stt;  // the earlier of two tiles on one position is the one found
    }
    neighbours_.resize(std::size(tiles));
    for (const auto& tile : tiles)
        for (int direction = 0; direction < kDirections; ++direction)
            neighbours_[static_cast<size_t>(tile.Stt)][static_cast<size_t>(direction)] =
                IndexAt(tile.Row + kRowStep[direction], tile.Col + kColStep[direction]);
}
