// Building a board from its record: where cells and obstacles stand, the exit row, and the cell
// straight ahead of a cell.
#include "board/Chess.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "board/Slot.h"
#include "support/BoardFixture.h"

namespace {

using Cells = std::vector<SlotData>;

// Record index of one of the board's cells; -1 for none.
int IndexOf(const Chess& chess, const Slot* cell) {
    // Compares addresses, not positions, so two cells on the same spot stay distinct. A null cell
    // gives -1, which lets the tests write "no cell" as a number.
    for (size_t i = 0; i < chess.slotList.size(); ++i)
        if (chess.slotList[i] == cell) return static_cast<int>(i);
    return -1;
}

// Keeps the order of the given cells, so comparing the result checks the order of a list as well
// as its members.
std::vector<int> Indices(const Chess& chess, const std::vector<Slot*>& cells) {
    std::vector<int> indices;
    for (const Slot* cell : cells) indices.push_back(IndexOf(chess, cell));
    return indices;
}

// Each case builds a board from a record and checks its cells, obstacles and exit row against it.
// The exit row is made of the cells with the greatest z, gates included, in the order of the
// record; obstacles have no say in it.
TEST(Chess, BuildsCellsObstaclesAndTheExitRow) {
    using F = BoardFixture;
    const struct {
        const char* name;
        Cells cells;
        std::vector<engine::Vec3> obstacles;
        engine::Vec3 container;
        // In world space: with the container at z 5, cells at -4 and -3 stand at 1 and 2, so the
        // exit row is at 2. A board without cells keeps -100.
        float escapeZ;
        std::vector<int> exitRow;
    } cases[] = {
        {"rows -3 to -6 out of order, a gate in the front row",
         {F::Cell(0, -5, {1}), F::Cell(1, -3, {1}), F::Cell(0, -6, {1}), F::Gate(-1, -3, {2}), F::Cell(1, -4, {1}),
          F::Cell(0, -3, {1})},
         {},
         {0, 0, 0},
         -3,
         {1, 3, 5}},
        {"an obstacle in the front row is no exit", {F::Cell(0, -4, {1}), F::Cell(1, -3, {1})}, {{0, 0, -3}},
         {0, 0, 0}, -3, {1}},
        {"no cell", {}, {{0, 0, -3}}, {0, 0, 0}, -100, {}},
        // Exact float equality: a cell a single float step off the front row's z is in another row.
        {"a hair behind the front row is no exit", {F::Cell(0, -3, {1}), F::Cell(1, std::nextafter(-3.0f, -4.0f), {1})},
         {}, {0, 0, 0}, -3, {0}},
        {"a hair in front makes a row of its own", {F::Cell(0, -3, {1}), F::Cell(1, std::nextafter(-3.0f, 0.0f), {1})},
         {}, {0, 0, 0}, std::nextafter(-3.0f, 0.0f), {1}},
        {"cell container away from the origin", {F::Cell(0.5f, -4, {1}), F::Cell(-0.5f, -3, {1})}, {{2, 0, -3}},
         {10, 0, 5}, 2, {1}},
    };
    for (const auto& c : cases) {
        BoardFixture fixture;
        ChessData level;
        level.slotsList = c.cells;
        for (const engine::Vec3& p : c.obstacles) level.obstaclesList.push_back({p});
        Chess& chess = fixture.MakeBoard(level, c.container);

        // Fatal, because the loop below indexes the board's list by the record's positions.
        ASSERT_EQ(chess.slotList.size(), c.cells.size()) << c.name;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            const Slot& cell = *chess.slotList[i];
            EXPECT_EQ(&cell.gameObject().parent()->transform(), &chess.slotContainer().transform());
            EXPECT_EQ(cell.transform().position(), c.cells[i].slotPosition + c.container) << c.name;
            // The same address, not an equal copy: the cell points into the board's own record, so
            // that list must not reallocate while the cells are in use.
            EXPECT_EQ(cell.slotData, &chess.chessData->slotsList[i]);
            EXPECT_EQ(cell.eSlotType, c.cells[i].isGate ? SlotType::Slot_Gate : SlotType::Slot_Normal);
        }
        ASSERT_EQ(chess.obstaclesList.size(), c.obstacles.size()) << c.name;
        for (size_t i = 0; i < c.obstacles.size(); ++i) {
            EXPECT_EQ(chess.obstaclesList[i]->parent(), &chess.obstacleContainer());
            // Unlike the cells, obstacles ignore the cell container's offset: (2, 0, -3) stays
            // there with the container at (10, 0, 5).
            EXPECT_EQ(chess.obstaclesList[i]->transform().position(), c.obstacles[i]) << c.name;  // not moved
        }
        EXPECT_EQ(chess.escapeZ, c.escapeZ) << c.name;
        EXPECT_EQ(Indices(chess, chess.slotEscapeList), c.exitRow) << c.name;
        EXPECT_EQ(chess.tileGrid, chess.gameObject().GetComponent<TileGrid>());
        // The list of candidate ways stays empty until a tap is decided.
        EXPECT_TRUE(chess.listSlotData.empty());
    }
}

// Ahead means the same x and a z greater by one. In the first case the gate at z -5 gets cell 2 at
// -4, although cell 1 at -3 stands in the same column and comes earlier in the record.
TEST(Chess, FindsTheCellStraightAhead) {
    using F = BoardFixture;
    const struct {
        const char* name;
        Cells cells;
        int from;
        int expected;  // record index, -1 for none
    } cases[] = {
        {"one row ahead", {F::Gate(0.5f, -5, {1}), F::Cell(0.5f, -3), F::Cell(0.5f, -4)}, 0, 2},
        {"two rows ahead is not ahead", {F::Gate(0.5f, -5, {1}), F::Cell(0.5f, -3), F::Cell(-0.5f, -4)}, 0, -1},
        {"behind is not ahead", {F::Cell(0, -4), F::Cell(0, -5)}, 0, -1},
        {"in the exit row", {F::Cell(0, -4), F::Cell(0, -3)}, 1, -1},
        {"two matches: the first in board order", {F::Cell(0, -5), F::Cell(0, -4), F::Cell(0, -4)}, 0, 1},
    };
    for (const auto& c : cases) {
        BoardFixture fixture;
        ChessData level;
        level.slotsList = c.cells;
        // The offset moves all cells alike, so it must not change which one is ahead.
        Chess& chess = fixture.MakeBoard(level, {3, 0, 2});  // positions compare in world space
        EXPECT_EQ(IndexOf(chess, chess.GetSlotForward(*chess.slotList[c.from])), c.expected) << c.name;
    }
}

// A gate is left out by its type, not by its queue: the one at index 3 has nothing to release and
// is still missing from the result.
TEST(Chess, PathCellsAreTheNormalCellsInBoardOrder) {
    using F = BoardFixture;
    BoardFixture fixture;
    ChessData level;
    level.slotsList = {F::Cell(0, -3, {1}), F::Gate(0, -5, {2}), F::Cell(0, -4), F::Gate(1, -4, {})};
    Chess& chess = fixture.MakeBoard(level);
    EXPECT_EQ(Indices(chess, chess.GetSlotList_RemoveGate()), (std::vector<int>{0, 2}));
}

}  // namespace
