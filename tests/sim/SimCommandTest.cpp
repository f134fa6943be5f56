// The real `mealtide sim` binary: its report and its refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "level/ChessData.h"
#include "level/LevelFile.h"
#include "support/MealtideCommand.h"

namespace {

// Two customers in the exit row, each colour's three items at the front of its own column.
std::string WriteTwoCustomerLevel() {
    ChessData level;
    level.colorCount = 2;
    level.humanCount = 2;
    level.slotsList = {SlotData{{0}, {-0.5f, 0, -3}, false}, SlotData{{1}, {0.5f, 0, -3}, false}};
    level.colorHumanList = {0, 1};
    level.colorProductList = {0, 0, 0, 1, 1, 1};
    const std::string path = ::testing::TempDir() + "ChessData_0.json";
    WriteLevelFile(path, level);
    return path;
}

}  // namespace

TEST(SimCommand, ATapScriptWinsTheLevelAndTheReportShowsEveryTap) {
    const std::string level = WriteTwoCustomerLevel();
    const CommandResult r = RunMealtide("sim --level " + level + " --seed 3 --taps '0.2@-0.5,-3;0.2@0.5,-3;0.5@9,9'");
    ASSERT_EQ(r.status, 0);
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["level"]["customers"], 2);
    EXPECT_EQ(report["level"]["file"], level);
    EXPECT_EQ(report["customers_left"], 2);
    EXPECT_EQ(report["stored"]["LevelGame"], 1);
    ASSERT_EQ(report["taps"].size(), 3u);
    ASSERT_EQ(report["taps"][0]["result"], "released");
    EXPECT_EQ(report["taps"][0]["path"], nlohmann::json::parse("[[-0.5,-3.0]]"));
    EXPECT_EQ(report["taps"][0]["colour"], 0);
    EXPECT_EQ(report["taps"][1]["result"], "released");  // one tap per frame: the second comes a frame later
    EXPECT_GT(report["taps"][1]["time"].get<double>(), report["taps"][0]["time"].get<double>());
    EXPECT_EQ(report["taps"][2]["result"], "no_cell");
}

TEST(SimCommand, BadArgumentsAndFilesEndWithStatusTwo) {
    const std::string broken = ::testing::TempDir() + "broken.json";
    std::ofstream(broken) << "{ not json";
    const std::string cases[] = {"sim", "sim --level /no/such/file.json", "sim --level " + broken,
                                 "sim --level " + broken + " --levels /tmp",
                                 "sim --level " + WriteTwoCustomerLevel() + " --taps 'oops'"};
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunMealtide(arguments).status, 2);
    }
}
