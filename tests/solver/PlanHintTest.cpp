// The Hint button's answers off the stored plan, on the shipped levels with the largest searches:
// from positions a player reaches by random patient taps, the customer it names is on a winning
// line, as the game itself plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/LevelFile.h"
#include "screens/HintButton.h"
#include "sim/LevelSolve.h"
#include "sim/Simulator.h"
#include "sim/TapScript.h"

namespace {

std::string ShippedLevel(int n) {
    return ReadLevelFileText(std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_" + std::to_string(n) + ".json");
}

struct RandomPlay {
    std::vector<PlanStep> taps;
    std::vector<ModelState> before;  // the settled state each tap meets
};

// Random releasable taps at every settle until the level ends.
RandomPlay RandomPatientTaps(const SettledModel& model, ModelState state, uint32_t seed) {
    std::mt19937 random(seed);
    RandomPlay play;
    for (;;) {
        const std::vector<int> cells = model.Releasable(state);
        if (cells.empty()) break;
        const int cell = cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(random)];
        play.taps.push_back({cell, state.frame});
        play.before.push_back(state);
        const TapResult result = model.Tap(state, cell);
        if (result.outcome != TapOutcome::Settled) break;
        state = result.next;
    }
    return play;
}

// Where the hint named a customer before one tap of the random play: the cell, in board order.
struct HintAt {
    size_t tap = 0;
    int cell = -1;
};

}  // namespace

TEST(PlanHint, NamesATapOnAWinningLineFromPositionsReachedByRandomPatientTaps) {
    engine::LogCapture quiet;
    // The four shipped levels whose searches from the start are the largest.
    for (const int n : {39, 30, 46, 56}) {
        SCOPED_TRACE("level file " + std::to_string(n));
        const std::string text = ShippedLevel(n);
        const LiveGame start = LevelAtStart(text, n);
        const SettledModel model(start.level);
        const RandomPlay play = RandomPatientTaps(model, start.state, static_cast<uint32_t>(n));

        // The hint of the play screen, asked on the game as it stands before each tap.
        std::vector<HintAt> hints;
        SimOptions options;
        options.levelTexts = {text};
        options.levelNumber = n;
        options.taps = ParseTapScript(TapScriptOf(play.taps, model.level()));
        options.beforeScriptedTap = [&](size_t i) {
            const std::vector<HintButton*> buttons = engine::scene().FindObjectsOfType<HintButton>(true);
            ASSERT_EQ(buttons.size(), 1u);
            HintSource& hint = *buttons.front()->source;
            hint.NewAttempt();  // as a press of the button notices the attempt first
            HintSource::Answer answer;
            while ((answer = hint.Advise()).advice == HintSource::Advice::Wait) {
            }
            if (answer.advice != HintSource::Advice::Tap) return;
            const auto& cells = model.level().cells;
            const auto named = std::find_if(cells.begin(), cells.end(), [&](const ModelLevel::Cell& cell) {
                return cell.position.x == answer.tapPoint.x && cell.position.z == answer.tapPoint.z;
            });
            ASSERT_NE(named, cells.end());
            hints.push_back({i, static_cast<int>(named - cells.begin())});
        };
        Simulator(std::move(options)).Run();

        // Each named tap, after the random taps before it, leads to a win the game plays out.
        for (const HintAt& at : hints) {
            SCOPED_TRACE("the hint before tap " + std::to_string(at.tap));
            std::vector<PlanStep> line(play.taps.begin(), play.taps.begin() + static_cast<std::ptrdiff_t>(at.tap));
            line.push_back({at.cell, play.taps[at.tap].frame});
            const TapResult tapped = model.Tap(play.before[at.tap], at.cell);
            if (tapped.outcome != TapOutcome::Won) {
                ASSERT_EQ(tapped.outcome, TapOutcome::Settled);
                Solver rest(model, tapped.next);
                while (rest.Step(1024) == Solver::Verdict::Searching) {
                }
                ASSERT_EQ(rest.verdict(), Solver::Verdict::Winnable);
                line.insert(line.end(), rest.plan().begin(), rest.plan().end());
            }
            EXPECT_TRUE(ReplayWins(text, n, TapScriptOf(line, model.level())));
        }
        const size_t named = hints.size();
        EXPECT_GE(named, 2u) << "the random play left the winning lines too soon to test the hint";
    }
}
