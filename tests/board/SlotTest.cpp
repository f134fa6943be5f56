// Cells on the fixed step: normal cells get their customer 0.1 s after the board; gates release
// their queue front first, at most once a second, only onto a free forward cell that has supplied
// its own customer.
#include "board/Slot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/Chess.h"
#include "customers/Human.h"
#include "support/BoardFixture.h"

namespace {

using F = BoardFixture;

std::string Label(const Slot& slot) { return slot.textGateNumber->text; }

// The cells differ in column, row and queue, and the container is moved, so each customer must
// take the colour and the world position of its own cell.
TEST(Slot, NormalCellsCreateTheirCustomerAfterATenthOfASecond) {
    BoardFixture fixture;
    ChessData level;
    level.slotsList = {F::Cell(0, -3, {3}), F::Cell(1.5f, -4, {5}), F::Cell(1, -3, {})};
    Chess& chess = fixture.MakeBoard(level, {0, 0, 1});
    Slot& first = *chess.slotList[0];
    Slot& second = *chess.slotList[1];
    Slot& none = *chess.slotList[2];

    // A frame is a sixtieth of a second: after five it is 0.083 s and nothing may exist yet, the
    // sixth reaches 0.1 s.
    fixture.StepFrames(5);
    for (const Slot* cell : chess.slotList) EXPECT_TRUE(cell->IsEmpty());
    EXPECT_EQ(chess.humanContainer().childCount(), 0u);
    EXPECT_FALSE(first.IsOverColorNumber());

    fixture.StepFrames(1);  // 0.1 s
    const struct {
        Slot& cell;
        int color;
    } expected[] = {{first, 3}, {second, 5}};
    for (const auto& e : expected) {
        ASSERT_FALSE(e.cell.IsEmpty());
        const Human& human = *e.cell.human;
        EXPECT_EQ(human.colorNumber, e.color);
        EXPECT_EQ(human.slot.get(), &e.cell);
        EXPECT_EQ(human.gameObject().parent(), &chess.humanContainer());  // the board owns it, not the cell
        EXPECT_EQ(human.transform().position(), e.cell.transform().position());
        // True now that the cell's single colour has been handed out; it was false before the
        // sixth frame.
        EXPECT_TRUE(e.cell.IsOverColorNumber());
        EXPECT_TRUE(e.cell.slotGround->activeSelf());
        EXPECT_FALSE(e.cell.gateObject->activeSelf());
    }
    EXPECT_TRUE(none.IsEmpty());  // nothing to supply: stays empty
    EXPECT_EQ(chess.humanContainer().childCount(), 2u);

    first.RemoveHuman();
    EXPECT_TRUE(first.IsEmpty());
}

// Follows one gate frame by frame and notes when each customer arrives, its colour and the count
// then shown on the gate. The gate looks once a second, first at 1.1 s, so a cell freed at 2.5 s
// is filled at 3.1 s and not at once.
TEST(Slot, GateReleasesItsQueueOntoTheFreedForwardCell) {
    BoardFixture fixture;
    ChessData level;
    // Colour 0 stands in the middle of the queue to show that it is an ordinary colour and doesn't
    // end the releases.
    level.slotsList = {F::Cell(0, -3, {7}), F::Cell(0, -4, {4}), F::Gate(0, -5, {2, 0, 1})};
    Chess& chess = fixture.MakeBoard(level);
    Slot& forward = *chess.slotList[1];
    Slot& gate = *chess.slotList[2];
    fixture.SettleBoard();
    EXPECT_EQ(gate.slotForward.get(), &forward);
    EXPECT_TRUE(gate.gateObject->activeSelf());
    EXPECT_FALSE(gate.slotGround->activeSelf());

    // The forward cell's own customer is tapped away at 2.5 s; every later one at once.
    struct Arrival {
        double time;
        int color;
        std::string label;
        bool operator==(const Arrival&) const = default;
    };
    // The first entry is the forward cell's own customer, already there once the board has
    // settled, while the gate still shows its full count of 3.
    std::vector<Arrival> arrivals{{fixture.engine.time().time(), forward.human->colorNumber, Label(gate)}};
    size_t tasksAt6 = 0;
    while (fixture.engine.time().time() < 6.5) {
        fixture.engine.Step();
        const double now = fixture.engine.time().time();
        EXPECT_TRUE(gate.IsEmpty());  // a gate never holds a customer of its own
        // Compared with a tolerance, because a time summed from sixtieths need not be exactly 6.
        if (std::abs(now - 6.0) < 1e-6) tasksAt6 = fixture.engine.scheduler().runningCount();
        if (forward.IsEmpty()) continue;
        // The cell's own customer, colour 4, stands there for many frames and is already noted.
        // The others are removed in the frame they are seen, so each is noted once.
        if (forward.human->colorNumber != 4) arrivals.push_back({now, forward.human->colorNumber, Label(gate)});
        if (forward.human->colorNumber != 4 || now >= 2.5) forward.RemoveHuman();
    }
    // Rounding removes the drift of the summed time, so 3.1 s compares as frame 186.
    for (Arrival& a : arrivals) a.time = std::round(a.time * 60) / 60;  // to whole frames
    const std::vector<Arrival> expected = {
        {6 / 60.0, 4, "3"}, {186 / 60.0, 2, "2"}, {246 / 60.0, 0, "1"}, {306 / 60.0, 1, "0"}};
    ASSERT_EQ(arrivals.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(arrivals[i].time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(arrivals[i].color, expected[i].color) << i;
        EXPECT_EQ(arrivals[i].label, expected[i].label) << i;
    }
    EXPECT_TRUE(gate.IsOverColorNumber());
    EXPECT_TRUE(gate.gateObject->activeSelf());  // stays shown after the last
    EXPECT_EQ(tasksAt6, 1u);                     // still checking once more
    EXPECT_EQ(fixture.engine.scheduler().runningCount(), 0u);  // ended at the 6.1 s check
}

// In the middle case the cell has supplied 4 and still queues 5. Once 4 is gone it is empty, yet
// the gate must hold back, and the cell doesn't bring out the 5 by itself within the five seconds
// watched.
TEST(Slot, GateReleasesOnlyOntoAForwardCellThatIsEmptyAndHasSuppliedItsOwnQueue) {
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
        ChessData level;
        level.slotsList = {F::Cell(0, -3), F::Cell(0, -4, c.forwardQueue), F::Gate(0, -5, {2})};
        Chess& chess = fixture.MakeBoard(level);
        Slot& forward = *chess.slotList[1];
        fixture.SettleBoard();
        // In the first case the cell never had a customer, so this call must leave an empty cell
        // as it is.
        if (!c.keepItsCustomer) forward.RemoveHuman();
        fixture.StepFrames(300);
        // -1 stands for an empty cell, so a wrong release shows up as the colour that arrived.
        EXPECT_EQ(forward.IsEmpty() ? -1 : forward.human->colorNumber, c.keepItsCustomer ? 4 : c.releasedColor);
        EXPECT_EQ(Label(*chess.slotList[2]), c.releasedColor < 0 ? "1" : "0");
    }
}

// A gate stops checking when its queue is empty or no cell lies ahead; an obstacle there doesn't
// count as one. In the second case the two waiting customers stay in the count.
TEST(Slot, GateWithNothingToReleaseEndsAtItsFirstCheck) {
    const struct {
        const char* name;
        std::vector<SlotData> cells;
        std::vector<ObstacleData> obstacles;
        std::string label;
    } cases[] = {
        {"empty queue", {F::Gate(0, -4, {}), F::Cell(0, -3, {})}, {}, "0"},
        {"no forward cell", {F::Gate(0, -4, {1, 2}), F::Cell(1, -3, {})}, {{{0, 0, -3}}}, "2"},
    };
    for (const auto& c : cases) {
        BoardFixture fixture;
        ChessData level;
        level.slotsList = c.cells;
        level.obstaclesList = c.obstacles;
        Chess& chess = fixture.MakeBoard(level);
        fixture.SettleBoard();
        EXPECT_EQ(Label(*chess.slotList[0]), c.label) << c.name;
        // The board settled at frame 6, so this reaches frame 65, one before the check at 1.1 s,
        // when the gate's task must still be running. Two more frames take it past the check.
        fixture.StepFrames(59);  // 1.083 s
        EXPECT_EQ(fixture.engine.scheduler().runningCount(), 1u) << c.name;
        fixture.StepFrames(2);  // 1.117 s
        EXPECT_EQ(fixture.engine.scheduler().runningCount(), 0u) << c.name;
        // Three more seconds show that no later check brings out a customer.
        fixture.StepFrames(180);
        EXPECT_EQ(chess.humanContainer().childCount(), 0u) << c.name;
        EXPECT_EQ(Label(*chess.slotList[0]), c.label) << c.name;
    }
}

// The preview works on a normal cell with an empty queue and without a single frame: the number
// shown is the one passed in, not the length of the queue.
TEST(Slot, GateEditorPreviewShowsTheGateAndItsCount) {
    BoardFixture fixture;
    ChessData level;
    level.slotsList = {F::Cell(0, -3, {})};
    Slot& cell = *fixture.MakeBoard(level).slotList[0];
    cell.SetGateEditor(4);
    EXPECT_EQ(Label(cell), "4");
    EXPECT_TRUE(cell.gateObject->activeSelf());
    EXPECT_FALSE(cell.slotGround->activeSelf());
}

}  // namespace
