// A gate releases customers it made when it was set up, so its releases allocate nothing.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/Customer.h"
#include "support/AllocationCount.h"
#include "support/BoardFixture.h"

namespace {

using F = BoardFixture;

// Steps a board whose gate feeds one cell for 300 frames, emptying that cell each time it fills,
// and counts allocations meanwhile. The board settles before counting starts, so its setup stays
// out of the total.
TEST(GateAllocation, AGatesReleasesAllocateNothing) {
    if (!allocation_count::counts()) GTEST_SKIP() << "the address sanitizer counts the allocations itself";
    BoardFixture fixture;
    LevelData level;
    level.cells = {F::CellRecord(0, -3), F::CellRecord(0, -4, {4}), F::Gate(0, -5, {2, 0, 1})};
    Board& board = fixture.MakeBoard(level);
    Cell& forward = *board.cells[1];
    fixture.SettleBoard();
    int released = 0;
    const long long during = allocation_count::Of([&] {
        for (int frame = 0; frame < 5 * 60; ++frame) {
            fixture.engine.Step();
            if (forward.IsEmpty()) continue;
            // Colour 4 is the customer the cell started with; the gate's are 2, 0 and 1.
            if (forward.customer->colorNumber != 4) ++released;
            forward.ForgetCustomer();
        }
    });
    EXPECT_EQ(released, 3);
    EXPECT_EQ(during, 0);
}

}  // namespace
