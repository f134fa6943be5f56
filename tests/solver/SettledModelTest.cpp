// The settled model against the real game: random tap orders on random generated levels, played in
// both, must meet the same settled states, ways and outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/LevelGenerator.h"
#include "level/LevelFile.h"
#include "level/LevelValidator.h"
#include "play/LevelController.h"
#include "scene/PlayTemplates.h"
#include "sim/Simulator.h"
#include "sim/LevelSolve.h"
#include "solver/LiveGame.h"

namespace {

bool FitToPlay(const LevelData& level) {
    for (const LevelFault& fault : ValidateLevel(level))
        if (!fault.warning) return false;
    return true;
}

// A generated level of that number that passes the level checks (the game plays no other), from
// the first seed on that gives one.
std::string GeneratedLevel(int level, uint64_t seed) {
    for (;; seed += 1000) {
        engine::Engine engine(engine::EngineOptions{.seed = seed});
        LevelGenerator& editor = engine.scene().CreateObject("ChessEditor").AddComponent<LevelGenerator>();
        editor.obstacleTemplate = play_templates::Obstacle();
        editor.cellTemplate = play_templates::CellTemplate();
        editor.CurrentLevel = level;
        editor.Build();
        if (FitToPlay(editor.levelData)) return WriteLevelText(editor.levelData);
    }
}

struct ModelPlay {
    std::vector<PlanStep> taps;
    std::vector<ModelState> before;  // the settled state each tap meets
    std::vector<std::vector<int>> ways;
    TapOutcome outcome = TapOutcome::Settled;
    int endFrame = 0;
};

// Taps a random releasable customer at every settled moment, one that does not lose at once when
// there is one (so that plays go deep), until the level is won or lost.
ModelPlay RandomPlay(const SettledModel& model, ModelState state, uint32_t seed) {
    std::mt19937 random(seed);
    ModelPlay play;
    for (;;) {
        std::vector<int> cells = model.Releasable(state);
        if (cells.empty()) break;
        std::shuffle(cells.begin(), cells.end(), random);
        std::stable_partition(cells.begin(), cells.end(),
                              [&](int cell) { return model.Tap(state, cell).outcome != TapOutcome::Lost; });
        const int cell = cells.front();
        const TapResult result = model.Tap(state, cell);
        play.taps.push_back({cell, state.frame});
        play.before.push_back(state);
        play.ways.push_back(result.way);
        play.outcome = result.outcome;
        play.endFrame = result.endFrame;
        if (result.outcome != TapOutcome::Settled) break;
        state = result.next;
    }
    return play;
}

const char* OutcomeName(TapOutcome outcome) {
    switch (outcome) {
        case TapOutcome::Won: return "won";
        case TapOutcome::Lost: return "lost";
        default: return "timeout";
    }
}

}  // namespace

TEST(SettledModel, RandomTapOrdersOnGeneratedLevelsMeetTheGamesSettledStates) {
    engine::LogCapture quiet;
    int compared = 0;
    int won = 0;
    for (int round = 0; round < 150; ++round) {
        const int levelNumber = (round * 7) % 60;  // every level number, in varied order
        const std::string text = GeneratedLevel(levelNumber, 5000 + static_cast<uint64_t>(round));
        const LiveGame start = LevelAtStart(text, levelNumber);
        const SettledModel model(start.level);
        const ModelPlay play = RandomPlay(model, start.state, static_cast<uint32_t>(round));
        SCOPED_TRACE("level " + std::to_string(levelNumber) + ", round " + std::to_string(round));

        SimOptions options;
        options.levelTexts = {text};
        options.levelNumber = levelNumber;
        options.taps = ParseTapScript(TapScriptOf(play.taps, model.level()));
        options.secondsLimit = (play.endFrame + 600) / 60.0;
        options.beforeScriptedTap = [&](size_t i) {
            const auto live = LiveGame::Settled(LevelController::Instance(), play.taps[i].frame);
            ASSERT_TRUE(live) << "the game has not settled before tap " << i;
            EXPECT_TRUE(SameGame(live->level, live->state, model.level(), play.before[i])) << "before tap " << i;
            ++compared;
        };
        const auto report = Simulator(std::move(options)).Run();
        ASSERT_EQ(report["taps"].size(), play.taps.size());
        for (size_t i = 0; i < play.taps.size(); ++i) {
            ASSERT_EQ(report["taps"][i]["result"], "released") << "tap " << i;
            ASSERT_EQ(report["taps"][i]["path"].size(), play.ways[i].size()) << "tap " << i;
        }
        EXPECT_EQ(report["outcome"].get<std::string>(), OutcomeName(play.outcome));
        const double shownAt = play.outcome == TapOutcome::Lost ? play.endFrame + 120 : play.endFrame;
        if (play.outcome != TapOutcome::Settled) {
            EXPECT_NEAR(report["time"].get<double>() * 60, shownAt, 0.01);
        }
        if (play.outcome == TapOutcome::Won) ++won;
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(won, 10);
    RecordProperty("settled states compared", compared);
    RecordProperty("random plays won", won);
}

TEST(Solver, ABoardWhoseOnlyFoodIsBehindTheLastCustomerIsUnwinnable) {
    // One file of five customers, the exit at the top; every front item is for the customer at the
    // back, so the four spots fill with customers nobody can serve before it can be reached.
    LevelData level;
    const std::vector<int32_t> colours = {1, 2, 3, 4, 0};
    for (size_t i = 0; i < colours.size(); ++i)
        level.cells.push_back(CellData{{colours[i]}, {0, 0, -3.0f - static_cast<float>(i)}, false});
    level.customerCount = 5;
    level.customerColors = colours;
    level.supply = {0, 1, 2, 0, 3, 4, 0, 1, 2, 3, 4, 1, 2, 3, 4};
    engine::LogCapture quiet;
    const LevelSolution solution = SolveLevel({WriteLevelText(level), 0, 10, {}});
    EXPECT_EQ(solution.verdict, LevelSolution::Verdict::Unwinnable);
    EXPECT_TRUE(solution.plan.empty());
}

TEST(Solver, APlanItReportsWinsWhenReplayedInTheSimulator) {
    engine::LogCapture quiet;
    for (int levelNumber : {0, 6, 13}) {
        const std::string text = GeneratedLevel(levelNumber, 77);
        const LevelSolution solution = SolveLevel({text, levelNumber, 30, {}});
        ASSERT_EQ(solution.verdict, LevelSolution::Verdict::Winnable) << "level " << levelNumber;
        EXPECT_TRUE(ReplayWins(text, levelNumber, solution.tapScript)) << "level " << levelNumber;
    }
}

TEST(Solver, ASearchAcrossPhasesFirstGivesTheExactVerdictAndAPlanThatWins) {
    // Positions of random plays on shipped levels whose searches take thousands of states: some
    // still winnable, some not, where the search across phases finds no win and the exact one
    // must prove it.
    engine::LogCapture quiet;
    int winnable = 0, unwinnable = 0;
    for (const int n : {24, 25, 34, 36}) {
        const std::string path = std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_" + std::to_string(n) + ".json";
        const LiveGame start = LevelAtStart(ReadLevelFileText(path), n);
        const SettledModel model(start.level);
        const auto verdictOf = [&](Solver& solver) {
            while (solver.Step(1024) == Solver::Verdict::Searching) {
            }
            return solver.verdict();
        };
        for (uint32_t seed = 0; seed < 3; ++seed) {
            const ModelPlay play = RandomPlay(model, start.state, seed);
            for (size_t i = 0; i < play.before.size(); ++i) {
                SCOPED_TRACE("level file " + std::to_string(n) + ", seed " + std::to_string(seed) + ", before tap " + std::to_string(i));
                Solver exact(model, play.before[i]);
                Solver across(model, play.before[i], Solver::Transpositions::AcrossPhasesFirst);
                const Solver::Verdict verdict = verdictOf(across);
                ASSERT_EQ(verdict, verdictOf(exact));
                if (verdict == Solver::Verdict::Unwinnable) {
                    // Proven by an exact search in full, after the one across phases.
                    EXPECT_GT(across.statesSearched(), exact.statesSearched());
                    ++unwinnable;
                    continue;
                }
                ++winnable;
                ModelState state = play.before[i];
                for (size_t t = 0; t < across.plan().size(); ++t) {
                    ASSERT_EQ(state.frame, across.plan()[t].frame);
                    const TapResult tap = model.Tap(state, across.plan()[t].cell);
                    ASSERT_EQ(tap.outcome, t + 1 < across.plan().size() ? TapOutcome::Settled : TapOutcome::Won);
                    state = tap.next;
                }
            }
        }
    }
    EXPECT_GT(winnable, 10);
    EXPECT_GT(unwinnable, 10);
}

TEST(Solver, ALevelWithACustomerWalledInByObstaclesIsRefusedUnsearched) {
    // Exit row z = -3 at x = -1 .. 1; the customer at (0, -5) has obstacles left and right and a
    // gate in front of it, so no way ever leads off the board.
    LevelData level;
    auto cell = [&](float x, float z, int colour, bool gate = false) {
        level.cells.push_back(CellData{{colour}, {x, 0, z}, gate});
    };
    cell(-1, -3, 0);
    cell(0, -3, 0);
    cell(1, -3, 0);
    cell(0, -4, 1, true);
    cell(0, -5, 1);
    level.obstaclesList = {ObstacleData{{-1, 0, -5}}, ObstacleData{{1, 0, -5}}, ObstacleData{{-1, 0, -4}},
                           ObstacleData{{1, 0, -4}}};
    level.customerCount = 5;
    level.customerColors = {0, 0, 0, 1, 1};
    level.supply = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    engine::LogCapture quiet;
    const LevelSolution solution = SolveLevel({WriteLevelText(level), 0, 10, {}, "walled-in.json"});
    // The game builds no board from it, so it is the checks' verdict, not the search's.
    EXPECT_EQ(solution.verdict, LevelSolution::Verdict::Refused);
    EXPECT_EQ(solution.note,
              "slotsList[4] at (0, 0, -5): walled in: obstacles and gates leave no way over cells to the exit row (z -3)");
    EXPECT_EQ(solution.statesSearched, 0u);
}
