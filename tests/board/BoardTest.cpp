// Building a board from its record: where cells and obstacles stand, the exit row, and the cell
// straight ahead of a cell.
#include "board/Board.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "board/Cell.h"
#include "support/BoardFixture.h"

namespace {

using Cells = std::vector<CellData>;

// Record index of one of the board's cells; -1 for none.
int IndexOf(const Board& board, const Cell* cell) {
    // Cells are matched by address rather than position, so two cells standing on the same spot
    // keep separate indices. A null pointer matches none of them and also gives -1.
    for (size_t i = 0; i < board.cells.size(); ++i)
        if (board.cells[i] == cell) return static_cast<int>(i);
    return -1;
}

// Keeps the order of the given list, so comparing the result with an expected vector checks the
// sequence as well as the members.
std::vector<int> Indices(const Board& board, const std::vector<Cell*>& cells) {
    std::vector<int> indices;
    for (const Cell* cell : cells) indices.push_back(IndexOf(board, cell));
    return indices;
}

TEST(Board, BuildsCellsObstaclesAndTheExitRow) {
    using F = BoardFixture;
    // Cell positions are relative to the container, while obstacles and exitZ are world values. In
    // the last case the cells' z of -4 and -3 plus the container's 5 give 1 and 2, so exitZ is 2
    // and only record 1 is in the exit row. Without cells exitZ is expected to be -100, even with
    // an obstacle at -3.
    const struct {
        const char* name;
        Cells cells;
        std::vector<engine::Vec3> obstacles;
        engine::Vec3 container;
        float exitZ;
        std::vector<int> exitRow;
    } cases[] = {
        {"rows -3 to -6 out of order, a gate in the front row",
         {F::CellRecord(0, -5, {1}), F::CellRecord(1, -3, {1}), F::CellRecord(0, -6, {1}), F::Gate(-1, -3, {2}), F::CellRecord(1, -4, {1}),
          F::CellRecord(0, -3, {1})},
         {},
         {0, 0, 0},
         -3,
         {1, 3, 5}},
        {"an obstacle in the front row is no exit", {F::CellRecord(0, -4, {1}), F::CellRecord(1, -3, {1})}, {{0, 0, -3}},
         {0, 0, 0}, -3, {1}},
        {"no cell", {}, {{0, 0, -3}}, {0, 0, 0}, -100, {}},
        // Exact float equality: a cell a single float step off the front row's z is in another row.
        {"a hair behind the front row is no exit", {F::CellRecord(0, -3, {1}), F::CellRecord(1, std::nextafter(-3.0f, -4.0f), {1})},
         {}, {0, 0, 0}, -3, {0}},
        {"a hair in front makes a row of its own", {F::CellRecord(0, -3, {1}), F::CellRecord(1, std::nextafter(-3.0f, 0.0f), {1})},
         {}, {0, 0, 0}, std::nextafter(-3.0f, 0.0f), {1}},
        {"cell container away from the origin", {F::CellRecord(0.5f, -4, {1}), F::CellRecord(-0.5f, -3, {1})}, {{2, 0, -3}},
         {10, 0, 5}, 2, {1}},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps one case's board out of the next.
        BoardFixture fixture;
        LevelData level;
        level.cells = c.cells;
        for (const engine::Vec3& p : c.obstacles) level.obstaclesList.push_back({p});
        Board& board = fixture.MakeBoard(level, c.container);

        ASSERT_EQ(board.cells.size(), c.cells.size()) << c.name;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            const Cell& cell = *board.cells[i];
            // Compares the addresses of the transforms, so a different parent that merely has the
            // same values would fail.
            EXPECT_EQ(&cell.gameObject().parent()->transform(), &board.cellContainer().transform());
            EXPECT_EQ(cell.transform().position(), c.cells[i].cellPosition + c.container) << c.name;
            // The cell points at the record inside the board's level data, not at a copy. Anything
            // that reallocates that vector while the cells live would leave these pointers
            // dangling.
            EXPECT_EQ(cell.cellData, &board.levelData->cells[i]);
            EXPECT_EQ(cell.cellType, c.cells[i].isGate ? CellType::Gate : CellType::Normal);
        }
        ASSERT_EQ(board.obstaclesList.size(), c.obstacles.size()) << c.name;
        for (size_t i = 0; i < c.obstacles.size(); ++i) {
            EXPECT_EQ(board.obstaclesList[i]->parent(), &board.obstacleContainer());
            EXPECT_EQ(board.obstaclesList[i]->transform().position(), c.obstacles[i]) << c.name;  // not moved
        }
        EXPECT_EQ(board.exitZ, c.exitZ) << c.name;
        EXPECT_EQ(Indices(board, board.exitCells), c.exitRow) << c.name;
        EXPECT_EQ(board.tileGrid, board.gameObject().GetComponent<TileGrid>());
        // The candidates belong to an exit search, and building the board must not leave any
        // behind.
        EXPECT_TRUE(board.candidateWays.empty());
    }
}

// Ahead means the same x and a z greater by exactly one. In the first case the gate at z -5 must
// find record 2 at -4, not record 1 at -3, although record 1 comes earlier in the board.
TEST(Board, FindsTheCellStraightAhead) {
    using F = BoardFixture;
    const struct {
        const char* name;
        Cells cells;
        int from;
        int expected;  // record index, -1 for none
    } cases[] = {
        {"one row ahead", {F::Gate(0.5f, -5, {1}), F::CellRecord(0.5f, -3), F::CellRecord(0.5f, -4)}, 0, 2},
        {"two rows ahead is not ahead", {F::Gate(0.5f, -5, {1}), F::CellRecord(0.5f, -3), F::CellRecord(-0.5f, -4)}, 0, -1},
        {"behind is not ahead", {F::CellRecord(0, -4), F::CellRecord(0, -5)}, 0, -1},
        {"in the exit row", {F::CellRecord(0, -4), F::CellRecord(0, -3)}, 1, -1},
        {"two matches: the first in board order", {F::CellRecord(0, -5), F::CellRecord(0, -4), F::CellRecord(0, -4)}, 0, 1},
    };
    for (const auto& c : cases) {
        BoardFixture fixture;
        LevelData level;
        level.cells = c.cells;
        Board& board = fixture.MakeBoard(level, {3, 0, 2});  // positions compare in world space
        // CellAhead's answer for no match must be a pointer to none of the board's cells, which
        // IndexOf turns into the -1 of the table.
        EXPECT_EQ(IndexOf(board, board.CellAhead(*board.cells[static_cast<size_t>(c.from)])), c.expected) << c.name;
    }
}

// The cell type decides, not the queue: record 2 has no colours and is still listed, while both
// gates are left out, the one with an empty queue included. Searches that pair cells with tiles by
// index depend on this order.
TEST(Board, PathCellsAreTheNormalCellsInBoardOrder) {
    using F = BoardFixture;
    BoardFixture fixture;
    LevelData level;
    level.cells = {F::CellRecord(0, -3, {1}), F::Gate(0, -5, {2}), F::CellRecord(0, -4), F::Gate(1, -4, {})};
    Board& board = fixture.MakeBoard(level);
    EXPECT_EQ(Indices(board, board.CellsWithoutGates()), (std::vector<int>{0, 2}));
}

}  // namespace
