// The tile grid's mirror of the cells: integer positions, weights from occupancy, neighbour order,
// and the answers a query gives for cells that share a position or are missing.
#include "pathfinding/TileGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "pathfinding/Tile.h"
#include "support/BoardFixture.h"
#include "support/SearchBoard.h"

namespace {

using F = BoardFixture;

// Pins how x becomes Row and z becomes Col. The x rule is not plain rounding: -1.5 and -1 both
// give -1, yet -1.3 gives 0. For z, -3.5 gives -3, so the fraction is dropped toward zero.
TEST(TileGrid, CellPositionsBecomeRowsAndCols) {
    const struct {
        float x, z;
        int row, col;
    } cases[] = {
        {-1.5f, -3, -1, -3}, {-0.5f, -4, 0, -4}, {0.5f, -3, 1, -3}, {1.5f, -4, 2, -4}, {-1, -3, -1, -3},
        {0, -5, 0, -5},      {1, -6, 1, -6},     {2, -3, 2, -3},    {2.3f, -3, 2, -3}, {2.7f, -3, 3, -3},
        {-1.3f, -3, 0, -3},  {0, -3.5f, 0, -3},
    };
    BoardFixture fixture;
    LevelData level;
    for (const auto& c : cases) level.cells.push_back(F::CellRecord(c.x, c.z));
    Board& board = fixture.MakeBoard(level);
    TileGrid& grid = *board.tileGrid;
    // The query is made for its effect on the grid, whose tiles are read below. Its way is
    // ignored, so one cell can be both start and end.
    SearchBoard::WayAmong(grid, board.cells, board.cells[0], board.cells[0]);

    ASSERT_EQ(grid.Tiles.size(), std::size(cases));
    for (size_t i = 0; i < grid.Tiles.size(); ++i) {
        const Tile& tile = grid.Tiles[i];
        EXPECT_EQ(tile.Row, cases[i].row) << "x = " << cases[i].x;
        EXPECT_EQ(tile.Col, cases[i].col) << "z = " << cases[i].z;
        EXPECT_EQ(tile.Stt, static_cast<int>(i));
        EXPECT_EQ(tile.tileObject.get(), &board.cells[i]->gameObject());
        // The vector swaps the axes: Col goes first and Row second. A cell at x -1.5, z -3 has Row
        // -1 and Col -3, and so gives (-3, -1).
        EXPECT_EQ(tile.ToVector2(), engine::Vec2(static_cast<float>(tile.Col), static_cast<float>(tile.Row)));
    }
}

// Pairs are (Row, Col). From (0,-4) the order is Col + 1, Row - 1, Col - 1, Row + 1.
TEST(TileGrid, NeighboursComeTowardTheExitThenMinusRowMinusColPlusRow) {
    SearchBoard board(SearchBoard::Rectangle(-1, 1, -5, -3), {});
    board.Query({0, -4}, {0, -4});
    TileGrid& grid = board.grid();
    const struct {
        SearchBoard::Point of;
        std::string neighbours;
    } cases[] = {
        {{0, -4}, "(0,-3) (-1,-4) (0,-5) (1,-4)"},
        {{-1, -3}, "(-1,-4) (0,-3)"},  // missing positions are skipped
        {{1, -5}, "(1,-4) (0,-5)"},
    };
    for (const auto& c : cases) {
        std::vector<Tile*> seen;
        for (Tile* tile : grid.GetNeighbors(*grid.GetTile(c.of.first, c.of.second))) seen.push_back(tile);
        EXPECT_EQ(SearchBoard::Names(seen), c.neighbours);
    }
    // The rectangle's rows end at 1, so Row 2 has no tile and the lookup gives null.
    EXPECT_EQ(grid.GetTile(2, -4), nullptr);
}

TEST(TileGrid, WeightsFollowTheCellsAtEveryQuery) {
    // A strip one tile wide leaves no way round, so the search has to pass the occupied tile in
    // the middle, however much it weighs.
    SearchBoard board(SearchBoard::Rectangle(0, 0, -5, -3), {{0, -5}, {0, -4}});
    EXPECT_EQ(SearchBoard::Names(board.Query({0, -5}, {0, -3})), "(0,-5) (0,-4) (0,-3)");  // through the occupied one
    const std::vector<int> before = {board.grid().Tiles[0].Weight, board.grid().Tiles[1].Weight,
                                     board.grid().Tiles[2].Weight};
    EXPECT_EQ(before, (std::vector<int>{1, 50, 50}));  // Rectangle lists the exit row first
    // A query also colours the cells on its way, which is checked here on the sprite of the middle
    // cell.
    EXPECT_EQ(board.At({0, -4}).gameObject().GetComponent<engine::SpriteRenderer>()->color,
              board.grid().TileColor_Path);

    board.At({0, -4}).ForgetCustomer();
    // Start and end are as before. Only the occupancy has changed, so a new weight must come from
    // this query reading the cells again.
    board.Query({0, -5}, {0, -3});
    EXPECT_EQ(board.grid().GetTile(0, -4)->Weight, TileGrid::TileWeight_Default);
    // One step from the start onto a tile that now weighs 1.
    EXPECT_EQ(board.grid().GetTile(0, -4)->Cost, 1);
    EXPECT_EQ(TileGrid::Instance.get(), &board.grid());
}

// Cells 1 and 2 both land on (1,-4), where a lookup finds only the first. Neighbours are found by
// position, so a search can leave cell 2 but never arrive at it. An end that is not reached comes
// back as a way holding just that end, while a start or end without a tile gives an empty way.
TEST(TileGrid, SharedPositionsAndMissingCells) {
    BoardFixture fixture;
    LevelData level;
    // 0.5 and 1.0 both become Row 1.
    level.cells = {F::CellRecord(0, -3), F::CellRecord(1, -4), F::CellRecord(0.5f, -4), F::CellRecord(0, -4), F::CellRecord(0, -6)};
    Board& board = fixture.MakeBoard(level);
    TileGrid& grid = *board.tileGrid;
    const std::vector<Cell*>& cells = board.cells;
    // This cell exists in the scene but is not in the board's list, so the grid makes no tile for
    // it.
    Cell& outside = fixture.engine.scene().Instantiate<Cell>(fixture.references.cellTemplate);

    const struct {
        const char* name;
        Cell* start;
        Cell* end;
        std::vector<Cell*> way;
    } cases[] = {
        {"the later of two tiles on one position still starts a way", cells[2], cells[0],
         {cells[2], cells[3], cells[0]}},
        {"but is never reached as an end", cells[0], cells[2], {cells[2]}},
        {"an end cut off by missing cells", cells[4], cells[0], {cells[0]}},
        {"a start that is not among the cells has no tile", &outside, cells[0], {}},
        {"an end that is not among the cells has no tile", cells[0], &outside, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchBoard::WayAmong(grid, cells, c.start, c.end), c.way) << c.name;
        // Checked after each query, since each could change which of the two tiles the lookup
        // returns.
        EXPECT_EQ(grid.GetTile(1, -4), &grid.Tiles[1]) << c.name;
    }
    // Looked at once, after the last query, the one whose end has no tile: even then no start or
    // exits may stay behind in the grid.
    EXPECT_EQ(grid.startTile, nullptr);
    EXPECT_TRUE(grid.outTiles.empty());
}

}  // namespace
