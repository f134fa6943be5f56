// The real `mealtide author solve` and `author rate`: their verdicts and figures as printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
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
    // Both cells lie at z = -3, the exit row; the true on the first makes it the gate.
    level.cells = {CellData{{0}, {-0.5f, 0, -3}, true}, CellData{{1}, {0.5f, 0, -3}, false}};
    level.customerColors = {0, 1};
    level.supply = {0, 0, 0, 1, 1, 1};
    // The 4 in the name is where the level number in the JSON report comes from, as the level
    // itself is given none here.
    const std::string path = ::testing::TempDir() + "ChessData_4.json";
    WriteLevelFile(path, level);
    return path;
}

}  // namespace

TEST(AuthorSolveCommand, ALevelTheChecksRefuseIsReportedRefusedWithTheirFirstLine) {
    const std::string level = WriteRefusedLevel();
    const CommandResult validate = RunMealtide("author validate " + level);
    ASSERT_EQ(validate.status, 1);
    // validate may print several lines; solve is expected to quote the first.
    const std::string firstLine = validate.out.substr(0, validate.out.find('\n'));
    ASSERT_TRUE(firstLine.starts_with(level + ": slotsList[0] at (-0.5, 0, -3): gate in the exit row")) << validate.out;

    const CommandResult text = RunMealtide("author solve " + level);
    // Skips the path and the two characters of \": \" after it, since solve puts its own
    // \"refused: \" between the path and the reason.
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(text.out.starts_with(level + ": refused: " + firstLine.substr(level.size() + 2))) << text.out;
    // The first newline is also the last character, so the report is a single line.
    EXPECT_EQ(text.out.find('\n'), text.out.size() - 1) << text.out;

    const CommandResult json = RunMealtide("author solve --json " + level);
    EXPECT_EQ(json.status, 1);
    const auto line = nlohmann::json::parse(json.out);
    EXPECT_EQ(line["verdict"], "refused");
    EXPECT_EQ(line["level_number"], 4);
    EXPECT_TRUE(line["note"].get<std::string>().starts_with(firstLine.substr(level.size() + 2))) << json.out;
}

namespace {

// Reads the bytes unchanged, so that plans are compared exactly. A file that cannot be opened
// reads as empty.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AuthorSolveCommand, SolvingOnSeveralThreadsReportsAndPlansAsOneThreadDoesInTheFilesOrder) {
    const std::filesystem::path levels = std::filesystem::path(MEALTIDE_ASSETS_DIR) / "levels";
    std::string files;
    // The numbers are out of order on purpose: a report sorted by name or number would fail the
    // walk through the lines below.
    for (int n : {3, 0, 5, 1, 2}) files += " '" + (levels / ("ChessData_" + std::to_string(n) + ".json")).string() + "'";
    const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "author-solve-jobs";
    // Clears what an earlier run of the test left, so that old plans cannot stand in for new ones.
    std::filesystem::remove_all(out);

    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        const std::string plans = (out / ("plans-" + std::to_string(run))).string();
        const CommandResult r =
            RunMealtide("author solve --jobs " + std::string(run == 0 ? "1" : "4") + " --plan-out '" + plans + "'" + files);
        ASSERT_EQ(r.status, 0) << r.err;
        reports[run] = r.out;
        // The two runs write to different folders, whose paths appear in the reports. Replacing
        // them with one marker leaves only real differences, and the loop ends because the marker
        // does not contain the path.
        for (size_t at; (at = reports[run].find(plans)) != std::string::npos;) reports[run].replace(at, plans.size(), "<plans>");
    }
    EXPECT_EQ(reports[1], reports[0]);
    // One line per file, in the order they were given.
    size_t line = 0;
    for (int n : {3, 0, 5, 1, 2}) {
        const std::string name = "ChessData_" + std::to_string(n) + ".json: winnable";
        EXPECT_NE(reports[1].find(name, line), std::string::npos) << reports[1];
        // Moves to the start of the next line. Each search begins there, so a name that appeared
        // too early is not found and the order is proven.
        line = reports[1].find('\n', reports[1].find(name, line)) + 1;
        const std::string plan = "ChessData_" + std::to_string(n) + ".taps";
        EXPECT_EQ(ReadAll(out / "plans-1" / plan), ReadAll(out / "plans-0" / plan)) << plan;
        // The plans must also equal those kept beside the levels, not merely each other.
        EXPECT_EQ(ReadAll(out / "plans-1" / plan), ReadAll(levels / "plans" / plan)) << plan;
    }
    // The last newline found ends the report, so no line follows those of the five files.
    EXPECT_EQ(line, reports[1].size());
}

// Fixed levels rated twice, on one thread and on three in another order, give the same figures; a
// level that is not winnable is named with its verdict and makes the status 1.
TEST(AuthorRateCommand, FixedLevelsGetTheSameFiguresOnAnyNumberOfThreads) {
    const std::filesystem::path golden = std::filesystem::path(MEALTIDE_SOURCE_DIR) / "tests" / "sim" / "data" / "golden-levels";
    const std::filesystem::path shipped = std::filesystem::path(MEALTIDE_ASSETS_DIR) / "levels";
    // The expected figures: the shares of plays won when looking one, two and three taps ahead,
    // then the traps along the plan. The unwinnable row's are placeholders, never compared.
    const struct {
        std::filesystem::path file;
        const char* verdict;
        double winShares[3];
        int traps;
    } rows[] = {
        {golden / "ChessData_0.json", "winnable", {1, 1, 1}, 0},
        {golden / "ChessData_1.json", "unwinnable", {}, 0},
        {shipped / "ChessData_16.json", "winnable", {0.565, 0.85, 0.85}, 44},
    };
    std::string files;
    for (const auto& row : rows) files += " '" + row.file.string() + "'";
    const CommandResult one = RunMealtide("author rate --json --jobs 1" + files);
    EXPECT_EQ(one.status, 1) << one.err;
    // The report has one JSON object per line, in the order of the files, so rows and lines are
    // read in step.
    std::istringstream lines(one.out);
    for (const auto& row : rows) {
        std::string text;
        ASSERT_TRUE(std::getline(lines, text)) << one.out;
        const auto line = nlohmann::json::parse(text);
        EXPECT_EQ(line["file"], row.file.string());
        EXPECT_EQ(line["verdict"], row.verdict) << text;
        if (line["verdict"] != "winnable") continue;
        // The keys count from 1 and the array from 0: win_share_1 is winShares[0].
        for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(line["win_share_" + std::to_string(k)], row.winShares[k - 1]) << text;
        EXPECT_EQ(line["traps"], row.traps) << text;
        EXPECT_EQ(line["traps_undecided"], 0) << text;
    }

    // The shipped level is given twice, first and last, around the two golden ones. Its line must
    // open and close the report with the same figures, whichever thread rated it and when.
    const CommandResult three = RunMealtide("author rate --jobs 3 '" + rows[2].file.string() + "'" + files);
    EXPECT_EQ(three.status, 1) << three.err;
    // The same figures as in the row above, now as whole percentages: 0.565 is printed as 56% and
    // 0.85 as 85%.
    const std::string shippedLine = rows[2].file.string() +
                                    ": winnable in 30 taps; looking 1, 2, 3 taps ahead wins 56%, 85%, 85% of plays (random patient "
                                    "taps 27%); 44 traps along the plan\n";
    EXPECT_TRUE(three.out.starts_with(shippedLine)) << three.out;
    EXPECT_NE(three.out.find(rows[1].file.string() + ": unwinnable (not rated)\n"), std::string::npos) << three.out;
    EXPECT_TRUE(three.out.ends_with(shippedLine)) << three.out;
}

TEST(AuthorRateCommand, FilesItCannotRateAreNamedWithTheReason) {
    const std::string refused = WriteRefusedLevel();
    const std::string notJson = ::testing::TempDir() + "ChessData_5.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the command runs.
    std::ofstream(notJson) << "{ not json";
    // A refused level is a result, printed with status 1. A file that is not JSON or is missing
    // gives status 2 and an error, and in the second row it keeps even the refused level after it
    // from being reported.
    const struct {
        std::string arguments;
        int status;
        std::string out;
        std::string err;
    } rows[] = {
        {refused, 1, refused + ": refused: slotsList[0] at (-0.5, 0, -3): gate in the exit row", ""},
        {notJson + " " + refused, 2, "", notJson + ": not JSON"},
        {"'" + ::testing::TempDir() + "missing.json'", 2, "", "missing.json"},
    };
    for (const auto& row : rows) {
        const CommandResult r = RunMealtide("author rate " + row.arguments);
        EXPECT_EQ(r.status, row.status) << row.arguments << "\n" << r.err;
        // Every text starts with an empty one, so a row expecting no output needs an exact
        // comparison.
        if (row.out.empty()) {
            EXPECT_EQ(r.out, "") << row.arguments;
        } else {
            EXPECT_TRUE(r.out.starts_with(row.out)) << row.arguments << "\n" << r.out;
        }
        // An empty err is found in any text, so the first row asks nothing of the error output.
        EXPECT_NE(r.err.find(row.err), std::string::npos) << row.arguments << "\n" << r.err;
    }
}
