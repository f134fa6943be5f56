// Every shipped level is proven winnable: its stored plan, replayed through the simulator, wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "sim/Simulator.h"
#include "sim/LevelSolve.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = fs::path(MEALTIDE_ASSETS_DIR) / "levels";

int ShippedLevelCount() {
    int count = 0;
    while (fs::exists(kLevels / ("ChessData_" + std::to_string(count) + ".json"))) ++count;
    return count;
}

std::string TextOf(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ShippedPlan : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(ShippedPlan, WinsItsLevelInTheSimulator) {
    const int n = GetParam();
    const fs::path plan = kLevels / "plans" / ("ChessData_" + std::to_string(n) + ".taps");
    ASSERT_TRUE(fs::exists(plan)) << plan << " is missing";
    engine::LogCapture quiet;
    std::string outcome;
    EXPECT_TRUE(ReplayWins(TextOf(kLevels / ("ChessData_" + std::to_string(n) + ".json")), n, TextOf(plan), &outcome))
        << "level " << n << " ended " << outcome;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, ShippedPlan, testing::Range(0, ShippedLevelCount()),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

TEST(ShippedPlans, EveryPlanBelongsToAShippedLevel) {
    for (const auto& entry : fs::directory_iterator(kLevels / "plans")) {
        const auto number = LevelNumberOfFile(entry.path().stem().string() + ".json");
        ASSERT_TRUE(number) << entry.path();
        EXPECT_LT(*number, ShippedLevelCount()) << entry.path();
    }
}

TEST(ShippedPlans, TheBotWinsEveryShippedLevelInARow) {
    SimOptions options;
    for (int n = 0; n < ShippedLevelCount(); ++n) {
        const fs::path file = kLevels / ("ChessData_" + std::to_string(n) + ".json");
        options.levelTexts.push_back(TextOf(file));
        options.levelFiles.push_back(file.string());
    }
    options.autoplay = true;
    options.attempts = ShippedLevelCount();
    engine::LogCapture quiet;
    const auto report = Simulator(std::move(options)).Run();
    ASSERT_EQ(report["attempts"].size(), static_cast<size_t>(ShippedLevelCount()));
    for (const auto& attempt : report["attempts"])
        EXPECT_EQ(attempt["outcome"], "won") << "level " << attempt["level"]["number"];
}
