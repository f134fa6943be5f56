// Whole attempts through the real scene: a win, a loss, and the screens' buttons between them.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "sim/Simulator.h"

namespace {

// Customers in the exit row, at x = -2, -1, ..., and behind them in the next row; the shelf's
// supply as given.
std::string ExitRowLevel(const std::vector<int32_t>& customers, const std::vector<int32_t>& supply,
                         const std::vector<int32_t>& behind = {}) {
    LevelData level;
    for (const auto& [row, z] : {std::pair{&customers, -3.0f}, std::pair{&behind, -4.0f}}) {
        for (size_t i = 0; i < row->size(); ++i)
            level.cells.push_back(CellData{{(*row)[i]}, {static_cast<float>(i) - 2, 0, z}, false});
        level.customerColors.insert(level.customerColors.end(), row->begin(), row->end());
    }
    level.customerCount = static_cast<int32_t>(level.customerColors.size());
    level.supply = supply;
    return WriteLevelText(level);
}

// The food of three colour-0 customers first, filling every place, then that of four of colour 1.
std::vector<int32_t> ColourOneLast() {
    std::vector<int32_t> supply(9, 0);
    supply.insert(supply.end(), 12, 1);
    return supply;
}

// Two customers fed by the shelf's fronts: won.
const std::string kWinnable = ExitRowLevel({0, 1}, {0, 0, 0, 1, 1, 1});
// Four customers of a colour the shelf never shows while the three behind them, whose food it shows,
// stay on the board: every spot ends up stuck, so lost.
const std::string kHopeless = ExitRowLevel({1, 1, 1, 1}, ColourOneLast(), {0, 0, 0});

std::vector<ScriptedTap> TapEachCustomer(int count) {
    std::vector<ScriptedTap> taps;
    for (int i = 0; i < count; ++i) taps.push_back({0.2, static_cast<float>(i) - 2, -3});
    return taps;
}

}  // namespace

TEST(Simulator, FourStuckCustomersLoseTheLevelTwoSecondsAfterTheCheckFindsThem) {
    SimOptions options;
    options.levelTexts = {kHopeless};
    options.taps = TapEachCustomer(4);
    const auto report = Simulator(std::move(options)).Run();
    EXPECT_EQ(report["outcome"], "lost");
    // The spots fill within about a second; the check polls every 0.5 s and the screen follows 2 s on.
    EXPECT_GT(report["time"].get<double>(), 2.5);
    EXPECT_LT(report["time"].get<double>(), 4.0);
    EXPECT_EQ(report["customers_left"], 0);
    EXPECT_EQ(report["events"].back()["event"], "level_failed");
}

TEST(Simulator, AttemptsGoOnThroughContinueAfterAWinAndTryAgainAfterALoss) {
    SimOptions options;
    options.levelTexts = {kWinnable, kHopeless};
    options.taps = TapEachCustomer(4);  // the same taps every attempt
    options.attempts = 3;
    const auto report = Simulator(std::move(options)).Run();

    ASSERT_EQ(report["attempts"].size(), 3u);
    const auto& won = report["attempts"][0];
    EXPECT_EQ(won["outcome"], "won");
    EXPECT_EQ(won["level"]["number"], 0);
    EXPECT_GE(won["reward"].get<int>(), 150);
    EXPECT_LE(won["reward"].get<int>(), 299);
    for (size_t i = 1; i <= 2; ++i) {  // continue led to level 1; try again replays it
        EXPECT_EQ(report["attempts"][i]["outcome"], "lost");
        EXPECT_EQ(report["attempts"][i]["level"]["number"], 1);
        EXPECT_EQ(report["attempts"][i]["reward"], 0);
    }
    // The balance rose by exactly the reward shown, and the stored level moved on once.
    EXPECT_EQ(report["stored"]["Coin"], won["reward"]);
    EXPECT_EQ(report["stored"]["LevelGame"], 1);

    std::vector<std::pair<std::string, int>> events;
    for (const auto& e : report["events"]) events.emplace_back(e["event"], e["level"]);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"level_started", 0},
                                                                 {"level_completed", 1},
                                                                 {"level_started", 1},
                                                                 {"level_failed", 1},
                                                                 {"level_started", 1},
                                                                 {"level_failed", 1}}));
}

// Unseen, the run leaves out what only shows (poses, turns, pop-ins, the coin flight's jumps) but
// nothing the game goes by: two wins in a row, the second reward drawn after the first coin flight
// took its random numbers, report the same as a run drawn as in a window, and the generator goes
// on from the same place.
TEST(Simulator, AnUndrawnRunReportsWhatADrawnOneDoes) {
    const auto play = [](bool drawn) {
        SimOptions options;
        options.levelTexts = {kWinnable, kWinnable};
        options.taps = TapEachCustomer(2);
        options.attempts = 2;
        options.drawn = drawn;
        Simulator simulator(std::move(options));
        const std::string report = simulator.Run().dump();
        return std::pair{report, engine::Random::Range(0, 1 << 30)};
    };
    const auto [undrawn, nextUndrawn] = play(false);
    const auto [drawn, nextDrawn] = play(true);
    EXPECT_EQ(undrawn, drawn);
    EXPECT_EQ(nextUndrawn, nextDrawn);
}
