/*
 * Runs the level-generating command as a user would and checks its exit status, its output streams
 * and the files it leaves. Each test works in its own TempFolder, passed as --out, and finds the
 * results through the LevelFile path helper. What was written is then judged by other means: read
 * back with ReadLevelFile, given to the validate command, or compared with a LevelGenerator driven
 * directly under the same seed. A random seed may give levels the checks refuse, so the range test
 * filters those lines out, while a fixed seed lets another test expect them word for word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "level/LevelGenerator.h"
#include "level/LevelFile.h"
#include "support/MealtideCommand.h"
#include "level/TempFolder.h"
#include "scene/PlayTemplates.h"

namespace {

// Lets a path be spliced into the argument string RunMealtide takes. A single quote inside the
// path is not escaped, so the paths used here must not hold one.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Level 5 under "out" gives out/Resources/ChessData/ChessData_5.json. Nothing on disk is touched,
// so the helper also serves for files that must not exist.
std::filesystem::path LevelFile(const std::filesystem::path& dataFolder, int level) {
    return dataFolder / "Resources" / "ChessData" / ("ChessData_" + std::to_string(level) + ".json");
}

TEST(AuthorGenerateCommand, SavesTheGeneratorsLevelForTheSeedIntoTheDataFolder) {
    TempFolder folder;
    const CommandResult run = RunMealtide("author generate --level 0 --seed 1 --out " + Quoted(folder.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");  // one level of a given seed: nothing to report

    const std::filesystem::path file = LevelFile(folder.path(), 0);
    EXPECT_EQ(RunMealtide("author validate " + Quoted(file)).status, 0);
    const LevelData saved = ReadLevelFile(file);
    // Level 0 is a 3 by 3 grid without obstacles or gates: 9 cells with one customer each, and 3
    // food items per customer make 27.
    EXPECT_EQ(saved.cells.size(), 9u);
    EXPECT_TRUE(saved.obstaclesList.empty());
    EXPECT_EQ(saved.colorCount, 3);
    EXPECT_EQ(saved.customerCount, 9);
    EXPECT_EQ(saved.supply.size(), 27u);

    // The very level the generator makes on a run seeded with 1.
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    // CurrentLevel keeps its initial value here, and the comparison with level 0 rests on that.
    // The templates have to be set before Build, which makes its preview from them.
    LevelGenerator& editor = engine.scene().CreateObject("ChessEditor").AddComponent<LevelGenerator>();
    editor.obstacleTemplate = play_templates::Obstacle();
    editor.cellTemplate = play_templates::CellTemplate();
    editor.Build();
    EXPECT_EQ(saved, editor.levelData);
}

// The lines of a generate run's stderr that name a level the checks refuse: any seed may give one.
std::string WithoutRefusals(const std::string& err) {
    std::string kept;
    for (size_t at = 0, end; at < err.size(); at = end + 1) {
        // A last line without a newline makes find return npos; min turns that into the text's
        // size, so the line is still looked at and the loop then ends.
        end = std::min(err.find('\n', at), err.size());
        const std::string line = err.substr(at, end - at);
        if (line.find(": refused by the level checks: ") == std::string::npos) kept += line + "\n";
    }
    return kept;
}

TEST(AuthorGenerateCommand, RangeReportsItsSeedAndProgressAndRepeatsWithThatSeed) {
    TempFolder folder;
    const std::filesystem::path first = folder.path() / "first";
    const CommandResult run = RunMealtide("author generate --level 3 --to 5 --out " + Quoted(first));
    ASSERT_EQ(run.status, 0) << run.err;
    // The +1 keeps the newline in seedLine. Without any newline npos + 1 wraps to 0, seedLine is
    // empty and the next assertion stops the test.
    const std::string seedLine = run.err.substr(0, run.err.find('\n') + 1);
    ASSERT_TRUE(seedLine.starts_with("seed ")) << run.err;
    // Takes what stands between "seed " (5 characters) and the next space: "seed 42 (give" yields
    // "42". It stays text, so the repeat run gets it just as it was printed.
    const std::string seed = seedLine.substr(5, seedLine.find(' ', 5) - 5);
    EXPECT_EQ(seedLine, "seed " + seed + " (give --seed " + seed + " to generate the same levels again)\n");
    EXPECT_EQ(WithoutRefusals(run.err.substr(seedLine.size())),
              "generated level 3 (1/3)\ngenerated level 4 (2/3)\ngenerated level 5 (3/3)\n");

    const std::filesystem::path again = folder.path() / "again";
    const CommandResult repeat =
        RunMealtide("author generate --level 3 --to 5 --seed " + seed + " --out " + Quoted(again));
    ASSERT_EQ(repeat.status, 0) << repeat.err;
    // With --seed given there is no seed line, so the whole of stderr is compared, not the part
    // after its first line.
    EXPECT_EQ(WithoutRefusals(repeat.err), "generated level 3 (1/3)\ngenerated level 4 (2/3)\ngenerated level 5 (3/3)\n");
    for (int level = 3; level <= 5; ++level)
        EXPECT_EQ(ReadLevelFileText(LevelFile(again, level)), ReadLevelFileText(LevelFile(first, level)))
            << "level " << level;
    // Both ends of the range are included and nothing beyond: 2 and 6 are the neighbours just
    // outside 3 to 5.
    EXPECT_FALSE(std::filesystem::exists(LevelFile(first, 2)));
    EXPECT_FALSE(std::filesystem::exists(LevelFile(first, 6)));
}

TEST(AuthorGenerateCommand, NamesEachLevelTheChecksRefuseWithTheReasonAndWritesItAllTheSame) {
    TempFolder folder;
    const CommandResult run = RunMealtide("author generate --level 5 --to 7 --seed 1 --out " + Quoted(folder.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string five = LevelFile(folder.path(), 5).string(), six = LevelFile(folder.path(), 6).string();
    // A refused level does not change the exit status, which stays 0. The positions follow from
    // the random draws under seed 1, so a change in the number or order of draws in the generator
    // changes this text.
    EXPECT_EQ(run.err, "generated level 5 (1/3)\n" + five +
                           ": refused by the level checks: slotsList[0] at (-1, 0, -3): gate in the exit row\n"
                           "generated level 6 (2/3)\n" + six +
                           ": refused by the level checks: slotsList[0] at (1, 0, -3): gate in the exit row\n"
                           "generated level 7 (3/3)\n");
    // Written as the step tables make it: the checks find in the file what the generator named.
    const CommandResult validate = RunMealtide("author validate " + Quoted(five) + " " + Quoted(six));
    // Validate reports the same places and reasons, but on stdout, without the "refused by the
    // level checks" words, and with status 1.
    EXPECT_EQ(validate.status, 1);
    EXPECT_EQ(validate.out, five + ": slotsList[0] at (-1, 0, -3): gate in the exit row\n" + six +
                                ": slotsList[0] at (1, 0, -3): gate in the exit row\n");
    EXPECT_EQ(RunMealtide("author validate " + Quoted(LevelFile(folder.path(), 7))).status, 0);
}

TEST(AuthorGenerateCommand, BadArgumentsEndWithStatusTwoAndWriteNothing) {
    TempFolder folder;
    // A plain file given as --out: no Resources folder can be made below it, which brings about
    // the last case's message.
    const std::filesystem::path notAFolder = folder.Write("file", "");
    const std::string out = " --out " + Quoted(folder.path());
    struct Case {
        std::string arguments;
        std::string message;  // the first line of stderr
    };
    const Case cases[] = {
        {"--level 3 --to 2" + out, "mealtide author generate: --to 2 comes before --level 3"},
        {"--level -1" + out, "mealtide: --level: Value -1 not in range 0 to 2147483647"},
        {"--level x" + out, "mealtide: --level: Value x not in range 0 to 2147483647"},
        {out, "mealtide: --level is required"},
        {"--level 0 --out " + Quoted(notAFolder),
         "mealtide author generate: " + (notAFolder / "Resources" / "ChessData").string() +
             ": cannot be made: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult run = RunMealtide("author generate " + c.arguments);
        EXPECT_EQ(run.status, 2);
        // Only the first line is fixed; whatever follows it on stderr is left open.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
    }
    // All cases but the last name this one folder, so a write by any of them would show here.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Resources"));
}

}  // namespace
