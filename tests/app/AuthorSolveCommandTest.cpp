// The real `mealtide author solve`: its verdicts as printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AuthorSolveCommand, SolvingOnSeveralThreadsReportsAndPlansAsOneThreadDoesInTheFilesOrder) {
    const std::filesystem::path levels = std::filesystem::path(MEALTIDE_ASSETS_DIR) / "levels";
    std::string files;
    for (int n : {3, 0, 5, 1, 2}) files += " '" + (levels / ("ChessData_" + std::to_string(n) + ".json")).string() + "'";
    const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "author-solve-jobs";
    std::filesystem::remove_all(out);

    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        const std::string plans = (out / ("plans-" + std::to_string(run))).string();
        const CommandResult r =
            RunMealtide("author solve --jobs " + std::string(run == 0 ? "1" : "4") + " --plan-out '" + plans + "'" + files);
        ASSERT_EQ(r.status, 0) << r.err;
        reports[run] = r.out;
        for (size_t at; (at = reports[run].find(plans)) != std::string::npos;) reports[run].replace(at, plans.size(), "<plans>");
    }
    EXPECT_EQ(reports[1], reports[0]);
    // One line per file, in the order they were given.
    size_t line = 0;
    for (int n : {3, 0, 5, 1, 2}) {
        const std::string name = "ChessData_" + std::to_string(n) + ".json: winnable";
        EXPECT_NE(reports[1].find(name, line), std::string::npos) << reports[1];
        line = reports[1].find('\n', reports[1].find(name, line)) + 1;
        const std::string plan = "ChessData_" + std::to_string(n) + ".taps";
        EXPECT_EQ(ReadAll(out / "plans-1" / plan), ReadAll(out / "plans-0" / plan)) << plan;
        EXPECT_EQ(ReadAll(out / "plans-1" / plan), ReadAll(levels / "plans" / plan)) << plan;
    }
    EXPECT_EQ(line, reports[1].size());
}
