// Every shipped level is proven winnable: its stored plan, replayed through the simulator, wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "level/LevelList.h"
#include "sim/Simulator.h"
#include "support/MealtideCommand.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = fs::path(MEALTIDE_ASSETS_DIR) / "levels";

// Counts up from 0 and stops at the first number with no file, so a gap hides what follows it:
// with files 0, 1 and 3 the answer is 2.
int ShippedLevelCount() {
    int count = 0;
    while (fs::exists(kLevels / ("ChessData_" + std::to_string(count) + ".json"))) ++count;
    return count;
}

// A file that cannot be opened gives an empty string, not an error.
std::string TextOf(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ShippedPlan : public testing::TestWithParam<int> {};

}  // namespace

// Played as the docs say a plan plays: `sim --level FILE --taps @PLAN`, the level number from the file's name.
TEST_P(ShippedPlan, WinsItsLevelInTheSimulator) {
    const int n = GetParam();
    const fs::path plan = kLevels / "plans" / ("ChessData_" + std::to_string(n) + ".taps");
    ASSERT_TRUE(fs::exists(plan)) << plan << " is missing";
    const fs::path level = kLevels / ("ChessData_" + std::to_string(n) + ".json");
    const CommandResult r = RunMealtide("sim --seed 1 --seconds 3600 --level '" + level.string() + "' --taps '@" +
                                        plan.string() + "'");
    // Checked before the parse, which throws on output that is not JSON; a failed command then
    // shows its own error text.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["level"]["number"], n);
    EXPECT_EQ(report["outcome"], "won");
    const std::string taps = TextOf(plan);
    // Taps are counted by newlines, so a plan needs one line per tap and a newline after the last:
    // two taps without the final newline would count as one.
    EXPECT_EQ(report["taps"].size(), static_cast<size_t>(std::count(taps.begin(), taps.end(), '\n')));
    for (const auto& tap : report["taps"]) EXPECT_EQ(tap["result"], "released") << tap.dump();
}

// The range leaves out its end, so a count of 3 gives Level0, Level1 and Level2. The count is
// taken when the tests are registered, before any of them runs.
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, ShippedPlan, testing::Range(0, ShippedLevelCount()),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

TEST(ShippedPlans, EveryPlanBelongsToAShippedLevel) {
    for (const auto& entry : fs::directory_iterator(kLevels / "plans")) {
        // The plan's extension is swapped for a level file's before its number is read:
        // ChessData_12.taps is looked up as ChessData_12.json.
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
    // One attempt per level leaves none spare for a retry.
    options.attempts = ShippedLevelCount();
    engine::LogCapture quiet;
    const auto report = Simulator(std::move(options)).Run();
    // Without this check the loop below would pass on an empty list.
    ASSERT_EQ(report["attempts"].size(), static_cast<size_t>(ShippedLevelCount()));
    for (const auto& attempt : report["attempts"])
        EXPECT_EQ(attempt["outcome"], "won") << "level " << attempt["level"]["number"];
}
