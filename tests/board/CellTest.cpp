// Cells on the fixed step: normal cells get their customer 0.1 s after the board; gates release
// their queue front first, at most once a second, only onto a free forward cell that has supplied
// its own customer.
#include "board/Cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/Board.h"
#include "customers/Customer.h"
#include "support/BoardFixture.h"

namespace {

using F = BoardFixture;

// The number is compared as the text on show, so a queue of three reads "3".
std::string Label(const Cell& cell) { return cell.textGateNumber->text; }

TEST(Cell, NormalCellsCreateTheirCustomerAfterATenthOfASecond) {
    BoardFixture fixture;
    LevelData level;
    level.cells = {F::CellRecord(0, -3, {3}), F::CellRecord(1.5f, -4, {5}), F::CellRecord(1, -3, {})};
    Board& board = fixture.MakeBoard(level, {0, 0, 1});
    Cell& first = *board.cells[0];
    Cell& second = *board.cells[1];
    Cell& none = *board.cells[2];

    // A frame is 1/60 s, so five frames reach 0.083 s, just short of the tenth of a second. The
    // sixth frame below reaches it, which pins the delay to a single frame.
    fixture.StepFrames(5);
    for (const Cell* cell : board.cells) EXPECT_TRUE(cell->IsEmpty());
    EXPECT_EQ(board.customerContainer().childCount(), 0u);
    // The colour is still queued here; it leaves the queue only when the customer is created, as
    // the opposite check below shows.
    EXPECT_FALSE(first.IsGateEmpty());

    fixture.StepFrames(1);  // 0.1 s
    const struct {
        Cell& cell;
        int color;
    } expected[] = {{first, 3}, {second, 5}};
    for (const auto& e : expected) {
        ASSERT_FALSE(e.cell.IsEmpty());
        const Customer& customer = *e.cell.customer;
        EXPECT_EQ(customer.colorNumber, e.color);
        EXPECT_EQ(customer.gameObject().parent(), &board.customerContainer());  // the board owns it, not the cell
        EXPECT_EQ(customer.transform().position(), e.cell.transform().position());
        EXPECT_TRUE(e.cell.IsGateEmpty());
        EXPECT_TRUE(e.cell.ground->activeSelf());
        EXPECT_FALSE(e.cell.gateObject->activeSelf());
    }
    EXPECT_TRUE(none.IsEmpty());  // nothing to supply: stays empty
    EXPECT_EQ(board.customerContainer().childCount(), 2u);

    first.ForgetCustomer();
    EXPECT_TRUE(first.IsEmpty());
}

// SettleBoard ends at frame 6, and the gate then checks every 60 frames. Its checks at 1.1 s and
// 2.1 s find the forward cell occupied. The tap at 2.5 s frees it, so the releases fall at 3.1,
// 4.1 and 5.1 s, that is frames 186, 246 and 306.
TEST(Cell, GateReleasesItsQueueOntoTheFreedForwardCell) {
    BoardFixture fixture;
    LevelData level;
    // Colour 0 in the middle of the queue is an ordinary colour and must be released like the
    // others, not taken for an empty entry.
    level.cells = {F::CellRecord(0, -3, {7}), F::CellRecord(0, -4, {4}), F::Gate(0, -5, {2, 0, 1})};
    Board& board = fixture.MakeBoard(level);
    Cell& forward = *board.cells[1];
    Cell& gate = *board.cells[2];
    fixture.SettleBoard();
    EXPECT_EQ(gate.cellAhead.get(), &forward);
    EXPECT_TRUE(gate.gateObject->activeSelf());
    EXPECT_FALSE(gate.ground->activeSelf());

    // The forward cell's own customer is tapped away at 2.5 s; every later one at once.
    struct Arrival {
        double time;
        int color;
        std::string label;
        bool operator==(const Arrival&) const = default;
    };
    // The forward cell's own customer is recorded here, before the loop, which therefore skips
    // colour 4 when it collects arrivals.
    std::vector<Arrival> arrivals{{fixture.engine.time().time(), forward.customer->colorNumber, Label(gate)}};
    size_t tasksAt6 = 0;
    while (fixture.engine.time().time() < 6.5) {
        fixture.engine.Step();
        const double now = fixture.engine.time().time();
        EXPECT_TRUE(gate.IsEmpty());  // a gate never holds a customer of its own
        // Time adds up from frame steps, so 6 s is matched with a tolerance instead of exactly.
        if (std::abs(now - 6.0) < 1e-6) tasksAt6 = fixture.engine.scheduler().runningCount();
        if (forward.IsEmpty()) continue;
        if (forward.customer->colorNumber != 4) arrivals.push_back({now, forward.customer->colorNumber, Label(gate)});
        // Must follow the recording above, which still reads the customer. Forgetting a released
        // customer in the frame it appears also makes it count once and frees the cell for the
        // next check.
        if (forward.customer->colorNumber != 4 || now >= 2.5) forward.ForgetCustomer();
    }
    // Removes the error built up by adding frame times, so the comparison below can use a tight
    // tolerance.
    for (Arrival& a : arrivals) a.time = std::round(a.time * 60) / 60;  // to whole frames
    const std::vector<Arrival> expected = {
        {6 / 60.0, 4, "3"}, {186 / 60.0, 2, "2"}, {246 / 60.0, 0, "1"}, {306 / 60.0, 1, "0"}};
    ASSERT_EQ(arrivals.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(arrivals[i].time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(arrivals[i].color, expected[i].color) << i;
        EXPECT_EQ(arrivals[i].label, expected[i].label) << i;
    }
    EXPECT_TRUE(gate.IsGateEmpty());
    EXPECT_TRUE(gate.gateObject->activeSelf());  // stays shown after the last
    EXPECT_EQ(tasksAt6, 1u);                     // still checking once more
    EXPECT_EQ(fixture.engine.scheduler().runningCount(), 0u);  // ended at the 6.1 s check
}

TEST(Cell, GateReleasesOnlyOntoAForwardCellThatIsEmptyAndHasSuppliedItsOwnQueue) {
    // The forward cell must meet both conditions. With {4, 5} it supplies 4, and once that
    // customer is forgotten the cell is empty but 5 is still queued, so the gate holds back.
    const struct {
        const char* name;
        std::vector<int32_t> forwardQueue;
        bool keepItsCustomer;
        int releasedColor;  // -1: nothing released
    } cases[] = {
        {"empty, nothing more to supply", {}, false, 2},
        {"empty, colours still queued", {4, 5}, false, -1},
        {"holding its own customer", {4}, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture fixture;
        LevelData level;
        level.cells = {F::CellRecord(0, -3), F::CellRecord(0, -4, c.forwardQueue), F::Gate(0, -5, {2})};
        Board& board = fixture.MakeBoard(level);
        Cell& forward = *board.cells[1];
        fixture.SettleBoard();
        if (!c.keepItsCustomer) forward.ForgetCustomer();
        // 300 frames are five seconds, enough for several checks by the gate, so a release that is
        // merely late would still show up.
        fixture.StepFrames(300);
        // A kept customer still has its colour 4. Otherwise the forward cell holds the released
        // colour, or nothing, which reads as -1 on both sides.
        EXPECT_EQ(forward.IsEmpty() ? -1 : forward.customer->colorNumber, c.keepItsCustomer ? 4 : c.releasedColor);
        EXPECT_EQ(Label(*board.cells[2]), c.releasedColor < 0 ? "1" : "0");
    }
}

// Settling takes 6 frames and the first check comes 60 later, at frame 66. The steps below stop at
// frames 65 and 67, so the task must still run just before that check and be gone just after it.
// An obstacle in front of the gate does not count as a forward cell.
TEST(Cell, GateWithNothingToReleaseEndsAtItsFirstCheck) {
    const struct {
        const char* name;
        std::vector<CellData> cells;
        std::vector<ObstacleData> obstacles;
        std::string label;
    } cases[] = {
        {"empty queue", {F::Gate(0, -4, {}), F::CellRecord(0, -3, {})}, {}, "0"},
        {"no forward cell", {F::Gate(0, -4, {1, 2}), F::CellRecord(1, -3, {})}, {{{0, 0, -3}}}, "2"},
    };
    for (const auto& c : cases) {
        BoardFixture fixture;
        LevelData level;
        level.cells = c.cells;
        level.obstaclesList = c.obstacles;
        Board& board = fixture.MakeBoard(level);
        fixture.SettleBoard();
        EXPECT_EQ(Label(*board.cells[0]), c.label) << c.name;
        fixture.StepFrames(59);  // 1.083 s
        EXPECT_EQ(fixture.engine.scheduler().runningCount(), 1u) << c.name;
        fixture.StepFrames(2);  // 1.117 s
        EXPECT_EQ(fixture.engine.scheduler().runningCount(), 0u) << c.name;
        // Three more seconds show that the ended gate does not start again, and that its label
        // keeps the unreleased count.
        fixture.StepFrames(180);
        EXPECT_EQ(board.customerContainer().childCount(), 0u) << c.name;
        EXPECT_EQ(Label(*board.cells[0]), c.label) << c.name;
    }
}

// SetGateCount alone must switch the look: the cell is a normal one with an empty queue, and no
// frame is stepped before the checks.
TEST(Cell, GateEditorPreviewShowsTheGateAndItsCount) {
    BoardFixture fixture;
    LevelData level;
    level.cells = {F::CellRecord(0, -3, {})};
    Cell& cell = *fixture.MakeBoard(level).cells[0];
    cell.SetGateCount(4);
    EXPECT_EQ(Label(cell), "4");
    EXPECT_TRUE(cell.gateObject->activeSelf());
    EXPECT_FALSE(cell.ground->activeSelf());
}

}  // namespace
