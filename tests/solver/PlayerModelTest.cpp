// The looking-ahead player and the traps, held to the solver: looking as far ahead as there are
// customers is seeing the whole game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "level/LevelFile.h"
#include "sim/LevelSolve.h"
#include "solver/PlayerModel.h"

namespace {

const std::filesystem::path kGoldenLosingLevel =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "sim" / "data" / "golden-levels" / "ChessData_1.json";

std::string ShippedLevel(int n) {
    return ReadLevelFileText(std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_" + std::to_string(n) + ".json");
}

struct Level {
    Level(const std::string& text, int number) : live(LevelAtStart(text, number)), model(live.level) {}
    LiveGame live;
    SettledModel model;
};

}  // namespace

TEST(PlayerModel, LookingAheadOverTheWholeLevelWinsEveryPlayOfAWinnableOneAndNoneOfAnUnwinnableOne) {
    engine::LogCapture quiet;
    for (int n : {0, 2, 8}) {
        const Level level(ShippedLevel(n), n);
        const int all = level.live.state.customersLeft;
        EXPECT_EQ(LookaheadWinShare(level.model, level.live.state, all, 20, 1), 1.0) << "level " << n;
    }
    // The simulator's golden losing level, which the solver proves unwinnable: every tap loses
    // within the level, so the play is lost before its first tap.
    const Level unwinnable(ReadLevelFileText(kGoldenLosingLevel.string()), 1);
    const int all = unwinnable.live.state.customersLeft;
    EXPECT_EQ(LookaheadWinShare(unwinnable.model, unwinnable.live.state, all, 20, 1), 0.0);
}

// A trap is a tap after which even a player who sees the whole rest of the level cannot win.
TEST(PlayerModel, EveryTrapAlongThePlanIsATapNoContinuationWins) {
    engine::LogCapture quiet;
    const int n = 8;
    const Level level(ShippedLevel(n), n);
    Solver solver(level.model, level.live.state);
    while (solver.Step(1024) == Solver::Verdict::Searching) {
    }
    ASSERT_EQ(solver.verdict(), Solver::Verdict::Winnable);
    int traps = 0;
    for (size_t step = 0; step < solver.plan().size(); ++step) {
        const ModelState& state = solver.expected()[step];
        for (int cell : level.model.Releasable(state)) {
            if (cell == solver.plan()[step].cell) continue;
            const TapResult result = level.model.Tap(state, cell);
            if (result.outcome == TapOutcome::Lost) ++traps;
            if (result.outcome != TapOutcome::Settled) continue;
            const int rest = result.next.customersLeft;
            if (LookaheadWinShare(level.model, result.next, rest, 1, 1) == 0) ++traps;
        }
    }
    const Traps counted = TrapsAlong(level.model, solver.plan(), solver.expected(), kStatesPerTrapProof);
    EXPECT_EQ(counted.undecided, 0);
    EXPECT_EQ(counted.traps, traps);
    EXPECT_GT(traps, 0);
}
