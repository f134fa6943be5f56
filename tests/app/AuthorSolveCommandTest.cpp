// The real `mealtide author solve`: its verdicts as printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "support/MealtideCommand.h"

namespace {

// Two customers in the exit row, the first on a gate: the level checks refuse it.
std::string WriteRefusedLevel() {
    LevelData level;
    level.colorCount = 2;
    level.customerCount = 2;
    level.cells = {CellData{{0}, {-0.5f, 0, -3}, true}, CellData{{1}, {0.5f, 0, -3}, false}};
    level.customerColors = {0, 1};
    level.supply = {0, 0, 0, 1, 1, 1};
    const std::string path = ::testing::TempDir() + "ChessData_4.json";
    WriteLevelFile(path, level);
    return path;
}

}  // namespace

TEST(AuthorSolveCommand, ALevelTheChecksRefuseIsReportedRefusedWithTheirFirstLine) {
    const std::string level = WriteRefusedLevel();
    const CommandResult validate = RunMealtide("author validate " + level);
    ASSERT_EQ(validate.status, 1);
    const std::string firstLine = validate.out.substr(0, validate.out.find('\n'));
    ASSERT_TRUE(firstLine.starts_with(level + ": slotsList[0] at (-0.5, 0, -3): gate in the exit row")) << validate.out;

    const CommandResult text = RunMealtide("author solve " + level);
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(text.out.starts_with(level + ": refused: " + firstLine.substr(level.size() + 2))) << text.out;
    EXPECT_EQ(text.out.find('\n'), text.out.size() - 1) << text.out;

    const CommandResult json = RunMealtide("author solve --json " + level);
    EXPECT_EQ(json.status, 1);
    const auto line = nlohmann::json::parse(json.out);
    EXPECT_EQ(line["verdict"], "refused");
    EXPECT_EQ(line["level_number"], 4);
    EXPECT_TRUE(line["note"].get<std::string>().starts_with(firstLine.substr(level.size() + 2))) << json.out;
}
