// The plain grid against the board's tile grid: on the same cells, with the same weights, A* must
// walk the same tiles, leave the same costs and link the same back links, whatever the positions
// (whole and half columns, two cells on one position, holes).
#include "pathfinding/PlainTileGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pathfinding/PathFinder.h"
#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"
#include "support/BoardFixture.h"

namespace {

// Draws a grid of one to six rows by one to six columns. About a quarter of the places are left
// out as holes, so a small level can come out with no cells at all. Taking remainders of the raw
// generator, not a library distribution, keeps the levels the same on every platform for one seed.
LevelData RandomCells(std::mt19937& random) {
    LevelData level;
    const int rows = 1 + static_cast<int>(random() % 6), columns = 1 + static_cast<int>(random() % 6);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (random() % 4 == 0) continue;
            // Columns start at half positions, -2.5, -1.5 and so on. About one kept cell in eight
            // moves by 0.5 onto a whole one, as from -2.5 to -2.
            const float x = -2.5f + static_cast<float>(c) + (random() % 8 == 0 ? 0.5f : 0.0f);
            const bool occupied = random() % 2 == 0;
            level.cells.push_back(BoardFixture::CellRecord(x, -3.0f - static_cast<float>(r),
                                                           occupied ? std::vector<int32_t>{0} : std::vector<int32_t>{}));
        }
    }
    return level;
}

TEST(PlainTileGrid, AStarWalksTheTilesTheBoardsGridWalks) {
    std::mt19937 random(20270101);
    int searches = 0;
    for (int boardIndex = 0; boardIndex < 60; ++boardIndex) {
        BoardFixture fixture;
        Board& board = fixture.MakeBoard(RandomCells(random));
        fixture.SettleBoard();
        TileGrid& grid = *board.tileGrid;
        grid.MirrorCells(Board::GridCellsOf(board.cells));
        // Positions are taken in the order of the board's cells, so that one index means the same
        // cell in both grids. The comparisons below rely on it.
        std::vector<engine::Vec3> positions;
        for (const Cell* cell : board.cells) positions.push_back(cell->transform().position());
        PlainTileGrid plain(positions);
        ASSERT_EQ(plain.Tiles.size(), grid.Tiles.size());
        for (size_t i = 0; i < plain.Tiles.size(); ++i) {
            ASSERT_EQ(plain.Tiles[i].Row, grid.Tiles[i].Row);
            ASSERT_EQ(plain.Tiles[i].Col, grid.Tiles[i].Col);
            // The plain grid was given positions only, so the weights that come from occupancy
            // have to be copied over before the first search.
            plain.Tiles[i].Weight = grid.Tiles[i].Weight;
        }
        for (size_t start = 0; start < grid.Tiles.size(); ++start) {
            for (size_t end = 0; end < grid.Tiles.size(); ++end) {
                SCOPED_TRACE("board " + std::to_string(boardIndex) + ", tiles " + std::to_string(start) + " to " +
                             std::to_string(end));
                // The same grid serves every pair of tiles. Costs and back links left by the pair
                // before would otherwise show up in the comparison on tiles this search never
                // touches.
                for (Tile& tile : grid.Tiles) {
                    tile.Cost = 0;
                    tile.PrevTile = nullptr;
                }
                VisualStepList shown(false);
                const std::vector<Tile*> expected = PathFinder::FindPathAStar(grid, grid.Tiles[start], grid.Tiles[end], shown);
                plain.Reset();
                NoVisualSteps none;
                const std::vector<PlainTileGrid::Tile*> way = PathFinder::AStar(plain, plain.Tiles[start], plain.Tiles[end], none);
                ASSERT_EQ(way.size(), expected.size());
                // Tiles of the two grids are different objects, so they are matched by their
                // number and not by address.
                for (size_t i = 0; i < way.size(); ++i) ASSERT_EQ(way[i]->Stt, expected[i]->Stt);
                for (size_t i = 0; i < plain.Tiles.size(); ++i) {
                    ASSERT_EQ(plain.Tiles[i].Cost, grid.Tiles[i].Cost) << "tile " << i;
                    const Tile* link = grid.Tiles[i].PrevTile;
                    const PlainTileGrid::Tile* plainLink = plain.Tiles[i].PrevTile;
                    // Tile numbers start at 0, which leaves -1 free to mean no back link.
                    ASSERT_EQ(plainLink ? plainLink->Stt : -1, link ? link->Stt : -1) << "tile " << i;
                }
                ++searches;
            }
        }
    }
    // A board of n tiles gives n * n searches, 100 for ten tiles, and an empty one gives none. The
    // floor keeps the test from passing on boards too sparse to compare anything.
    EXPECT_GT(searches, 2000);
}

}  // namespace
