// Taps on the board: which customer may leave, along which way, and the taps that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/PlayFixture.h"

namespace {

using engine::Vec3;

// A board drawn as text, exit row first (z = -3, then -4, ...), one character per grid point
// (x = 0, 1, ...): 'T' the tapped customer, 'o' another customer, '.' an empty cell, '#' no cell.
// Board order is reading order, or its reverse.
LevelData Drawn(const std::vector<std::string>& rows, bool reversed = false) {
    std::vector<CellData> cells;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char mark = rows[r][c];
            if (mark == '#') continue;
            std::vector<int32_t> colors;
            if (mark == 'T' || mark == 'o') colors = {0};
            cells.push_back(BoardFixture::CellRecord(static_cast<float>(c), -3.0f - static_cast<float>(r), colors));
        }
    }
    if (reversed) std::reverse(cells.begin(), cells.end());
    return PlayFixture::Level(std::move(cells));
}

Vec3 TappedPoint(const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (size_t c = rows[r].find('T'); c != std::string::npos)
            return {static_cast<float>(c), 0, -3.0f - static_cast<float>(r)};
    throw std::invalid_argument("no tapped customer drawn");
}

std::vector<Vec3> Positions(const std::vector<Cell*>& cells) {
    std::vector<Vec3> positions;
    for (const Cell* cell : cells) positions.push_back(cell->transform().position());
    return positions;
}

class Taps : public PlayFixture {};

struct ExitCase {
    const char* name;
    std::vector<std::string> rows;
    bool reversed;
    std::vector<Vec3> way;  // empty: the tap is refused
};

TEST_F(Taps, ExitRules) {
    const ExitCase cases[] = {
        {"a customer in the exit row leaves at once, neighbours or not", {"oTo", "ooo"}, false, {{1, 0, -3}}},
        {"the way goes round an occupied exit cell", {"o.", "T."}, false, {{0, 0, -4}, {1, 0, -4}, {1, 0, -3}}},
        {"equal lengths: the nearer exit, though later in board order",
         {".#.", "...", "#.o", "#.T"},
         false,
         {{2, 0, -6}, {1, 0, -6}, {1, 0, -5}, {1, 0, -4}, {2, 0, -4}, {2, 0, -3}}},
        {"a farther exit with a shorter way beats a nearer one", {"..", ".#", ".T"}, false,
         {{1, 0, -5}, {0, 0, -5}, {0, 0, -4}, {0, 0, -3}}},
        {"equal lengths and distances: the earlier in board order", {".o.", ".T."}, false,
         {{1, 0, -4}, {0, 0, -4}, {0, 0, -3}}},
        {"equal lengths and distances, board order reversed", {".o.", ".T."}, true,
         {{1, 0, -4}, {2, 0, -4}, {2, 0, -3}}},
        {"an exit the search cannot reach never wins", {".#.", "##.", "##T"}, false,
         {{2, 0, -5}, {2, 0, -4}, {2, 0, -3}}},
        {"the only way ends on a customer: refused", {"o", "T"}, false, {}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLevel(Drawn(c.rows, c.reversed));
        const Vec3 at = TappedPoint(c.rows);
        Cell& tapped = CellAt(at.x, at.z);
        EXPECT_EQ(Positions(board().FindWayOut(&tapped)), c.way);

        const engine::Ref<Customer> customer = Tap(at.x, at.z);
        if (c.way.empty()) {
            EXPECT_EQ(tapped.customer, customer);
            EXPECT_TRUE(Spot(0).IsEmpty());
            EXPECT_FALSE(customer->customerAnimator->isMoving);
        } else {
            EXPECT_TRUE(tapped.IsEmpty());  // in the frame of the tap
            EXPECT_EQ(Spot(0).customer, customer);
            EXPECT_EQ(customer->waitingSpot.get(), &Spot(0));
        }
        for (const CandidateWay& candidate : board().candidateWays)
            EXPECT_EQ(candidate.cells.front(), &tapped);  // never a way that starts elsewhere
    }
}

TEST_F(Taps, WithEverySpotTakenNothingIsSearched) {
    PlayLevel(Drawn({"ooooo", "....."}));
    for (int x = 0; x < 4; ++x) {
        const engine::Ref<Customer> customer = Tap(static_cast<float>(x), -3);
        EXPECT_EQ(Spot(static_cast<size_t>(x)).customer, customer);  // the free spot with the smallest x
    }
    const std::vector<CandidateWay> before = board().candidateWays;
    ASSERT_FALSE(before.empty());

    const engine::Ref<Customer> last = Tap(4, -3);  // the spot at x = 2 is still locked
    EXPECT_EQ(CellAt(4, -3).customer, last);
    EXPECT_TRUE(Spot(4).IsEmpty());
    ASSERT_EQ(board().candidateWays.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(board().candidateWays[i].cells, before[i].cells);
}

TEST_F(Taps, OnlyCellsWithinReachOnTheirLayerAreTapped) {
    const struct {
        const char* name;
        float cameraDistance;  // from the tapped cell, along the same line of sight
        engine::LayerMask mask;
        bool released;
    } cases[] = {
        {"within reach", 99, engine::LayerMask::Bit(kCellLayer), true},
        {"beyond 100 units", 101, engine::LayerMask::Bit(kCellLayer), false},
        {"cells' layer not in the mask", 20, engine::LayerMask::Bit(kCellLayer + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayLevel(Drawn({"T"}));
        board().gameObject().GetComponent<TouchController>()->cellLayer = c.mask;
        const Vec3 cell = CellAt(0, -3).transform().position();
        // The ray enters the cell's box about 0.1 before its centre: these distances lie either side of the reach.
        const Vec3 towardsCamera = -camera->transform().forward();
        camera->transform().SetPosition(cell + towardsCamera * c.cameraDistance);

        const engine::Ref<Customer> customer = Tap(0, -3);
        EXPECT_EQ(CellAt(0, -3).IsEmpty(), c.released);
        EXPECT_EQ(Spot(0).customer == customer, c.released);
    }
}

TEST_F(Taps, GateRefillsTheCellTappedClearAtItsNextCheck) {
    PlayLevel(Level({BoardFixture::CellRecord(0, -3), BoardFixture::CellRecord(0, -4, {0}), BoardFixture::Gate(0, -5, {1})}));
    const uint64_t firstCustomerFrame = engine.time().frameCount();  // the gate started in this frame too
    StepFrames(90);  // the gate has checked once and found the cell taken

    const engine::Ref<Customer> first = Tap(0, -4);
    ASSERT_TRUE(CellAt(0, -4).IsEmpty());
    const uint64_t tapFrame = engine.time().frameCount();
    const int frames = FramesUntil([&] { return !CellAt(0, -4).IsEmpty(); });
    const uint64_t nextCheck = firstCustomerFrame + 60 * ((tapFrame - firstCustomerFrame) / 60 + 1);
    EXPECT_EQ(tapFrame + static_cast<uint64_t>(frames), nextCheck);
    EXPECT_EQ(CellAt(0, -4).customer->colorNumber, 1);
    EXPECT_TRUE(first);  // still walking off while its cell is taken again
}

}  // namespace
