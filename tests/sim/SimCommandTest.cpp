// The real `mealtide sim` binary: its report and its refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/SqliteSettingsStore.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "support/MealtideCommand.h"

namespace {

// Two customers in the exit row, each colour's three items at the front of its own column.
// A folder of the running test's own: tests run at once, each in a process of its own.
std::string OwnTempFolder() {
    // The test's name keeps tests apart, and the process id keeps apart processes running the same
    // test. Call this only from inside a test: current_test_info() is null elsewhere. The closing
    // slash lets callers append a bare file name.
    const std::string folder = ::testing::TempDir() + "sim-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                               std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    return folder;
}

std::string WriteTwoCustomerLevel() {
    LevelData level;
    level.colorCount = 2;
    level.customerCount = 2;
    // The tap scripts below aim at these two places as X,Z, -0.5,-3 and 0.5,-3, so moving a cell
    // means changing the scripts with it.
    level.cells = {CellData{{0}, {-0.5f, 0, -3}, false}, CellData{{1}, {0.5f, 0, -3}, false}};
    level.customerColors = {0, 1};
    // Customer colours follow the order of the cells, and the supply holds three items for each:
    // 0, 0, 0 for the first customer and 1, 1, 1 for the second.
    level.supply = {0, 0, 0, 1, 1, 1};
    // The 0 in the name makes this level 0, so one win stores LevelGame as 1.
    const std::string path = OwnTempFolder() + "ChessData_0.json";
    WriteLevelFile(path, level);
    return path;
}

}  // namespace

TEST(SimCommand, ATapScriptWinsTheLevelAndTheReportShowsEveryTap) {
    const std::string level = WriteTwoCustomerLevel();
    // Both customers are tapped at 0.2 s. The third tap, at 9,9, hits neither cell and must come
    // back as no_cell without spoiling the win.
    const CommandResult r = RunMealtide("sim --level " + level + " --seed 3 --taps '0.2@-0.5,-3;0.2@0.5,-3;0.5@9,9'");
    ASSERT_EQ(r.status, 0);
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["level"]["customers"], 2);
    EXPECT_EQ(report["level"]["file"], level);
    // Counts the customers who have gone, not those remaining: a won level of two gives 2.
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

TEST(SimCommand, ALevelFilePlaysAtTheNumberItsNameGivesUnlessTheLevelNumberSaysOtherwise) {
    const std::string level = WriteTwoCustomerLevel();
    const std::string folder = ::testing::TempDir() + "sim-level-number/";
    std::filesystem::create_directories(folder);
    // The folder has a fixed name and outlives the test, so copies from an earlier run may be
    // there already; without overwriting, copy_file would fail on them.
    for (const char* name : {"ChessData_30.json", "ChessData_007.json", "thirty.json", "ChessData_99999999999.json"})
        std::filesystem::copy_file(level, folder + name, std::filesystem::copy_options::overwrite_existing);
    // Each row's arguments start with the file because they are appended straight after --level.
    // Digits are read as decimal, so 007 gives 7; a name without a usable number gives 0, and
    // --level-number wins over the name either way.
    const struct {
        std::string arguments;
        int number;
    } cases[] = {
        {folder + "ChessData_30.json", 30},
        {folder + "ChessData_007.json", 7},
        {folder + "ChessData_30.json --level-number 2", 2},
        {folder + "thirty.json", 0},
        {folder + "ChessData_99999999999.json", 0},  // no level number holds it
        {folder + "thirty.json --level-number 4", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult r = RunMealtide("sim --seconds 0.1 --seed 3 --level " + c.arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["level"]["number"], c.number);
    }
}

TEST(SimCommand, BadArgumentsAndFilesEndWithStatusTwo) {
    const std::string broken = OwnTempFolder() + "broken.json";
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before the binary opens the file.
    std::ofstream(broken) << "{ not json";
    const std::string cases[] = {"sim --level /no/such/file.json", "sim --level " + broken,
                                 "sim --level " + broken + " --levels /tmp",
                                 "sim --level " + WriteTwoCustomerLevel() + " --taps 'oops'"};
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunMealtide(arguments).status, 2);
    }
}

TEST(SimCommand, ALevelFileIsReadWhenTheRunReachesIt) {
    const std::string folder = ::testing::TempDir() + "sim-levels-read-on-use/";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(WriteTwoCustomerLevel(), folder + "ChessData_0.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "ChessData_1.json") << "{ not json";
    // These two taps win level 0, which leads a second attempt on to level 1 and its broken file.
    const std::string taps = " --seed 3 --taps '0.2@-0.5,-3;0.2@0.5,-3'";

    const CommandResult one = RunMealtide("sim --levels " + folder + taps);
    EXPECT_EQ(one.status, 0) << one.err;  // level 1 is never played, so never read
    EXPECT_EQ(nlohmann::json::parse(one.out)["outcome"], "won");

    const CommandResult two = RunMealtide("sim --levels " + folder + taps + " --play 2");
    EXPECT_EQ(two.status, 2);
    // The report is written as the run goes: what came before the fault is there, never a whole report.
    EXPECT_FALSE(nlohmann::json::accept(two.out)) << two.out;
    EXPECT_NE(two.err.find("mealtide sim: " + folder + "ChessData_1.json: not JSON"), std::string::npos) << two.err;

    const CommandResult first = RunMealtide("sim --levels " + folder + " --level-number 1" + taps);
    EXPECT_EQ(first.status, 2);
    EXPECT_NE(first.err.find("ChessData_1.json: not JSON"), std::string::npos) << first.err;
}

namespace {

// A fresh folder for a data dir, removed at the end of the test.
class DataFolder {
public:
    // mkdtemp replaces the X's in the buffer it is given, so pattern holds the real folder name
    // afterwards. On failure path_ stays empty, and Files() then throws instead of listing some
    // other folder.
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mealtide-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // The error_code form keeps a failed removal from throwing out of a destructor, which would
    // end the process. Declare the folder before any store opened in it, so that the store closes
    // first.
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string Quoted() const { return "'" + path_.string() + "'"; }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Root reads and writes anything: as root the binary runs as the unprivileged user instead.
CommandResult RunMealtideWithoutPrivileges(const std::string& arguments) {
    if (geteuid() != 0) return RunMealtide(arguments);
    // The supplementary groups are cleared as well, since root's groups could still grant access
    // after the user id changes.
    return RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups '" + std::string(MEALTIDE_BINARY) + "' " + arguments);
}
// Status 127 is the shell's answer when setpriv is not installed, and setpriv puts its own name in
// its errors. Either way the game never ran, and the test has nothing to judge.
bool CouldDropPrivileges(const CommandResult& r) { return r.status != 127 && r.err.find("setpriv") == std::string::npos; }

// The one line a refusal prints: short, ending in a new line, without raw control characters.
void ExpectOneShortLine(const std::string& err) {
    // Stops here on empty text, which would otherwise pass the next check: find gives npos, and
    // size() - 1 wraps round to the same value.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_LT(err.size(), 200u) << err;
    for (const char c : err.substr(0, err.size() - 1))
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control character in: " << err;
}

}  // namespace

TEST(SimCommand, EveryBadValueIsOneShortLineAndStatusTwoBeforeAnythingIsWritten) {
    const std::string level = WriteTwoCustomerLevel();
    const DataFolder data;
    const std::string tapFile = ::testing::TempDir() + "bad-taps.txt";
    // The first tap is good and the second holds raw escape and bell bytes, which the refusal must
    // not pass on as they are.
    std::ofstream(tapFile) << "0.2@-0.5,-3\n1@\x1b[2J\x07,0\n";
    const std::string sim = "sim --level " + level + " --data-dir " + data.Quoted() + " ";
    const std::string play = "--data-dir " + data.Quoted() + " --frames 1 ";
    // Some values sit just past a type's range: 2147483648 is one more than a signed 32-bit
    // integer holds, and 18446744073709551616 one more than 64 unsigned bits hold. Others, such as
    // 3x and 12junk, begin with a good number, so a parser that stops at the first bad character
    // would accept them.
    const std::string cases[] = {
        sim + "--seconds nan", sim + "--seconds inf", sim + "--seconds 1e308", sim + "--seconds 0", sim + "--seconds 1e400",
        sim + "--step nan", sim + "--step 1e-300", sim + "--step -1", sim + "--step 2",
        sim + "--level-number -1", sim + "--level-number 2147483648", sim + "--level-number 1e308", sim + "--level-number 3x",
        sim + "--seed -1", sim + "--seed 18446744073709551616", sim + "--seed 12junk", sim + "--seed ''",
        sim + "--play 0", sim + "--play nan", sim + "--play 100001",
        sim + "--taps '1@nan,0'", sim + "--taps 'nan@0,0'", sim + "--taps 'inf@0,0'", sim + "--taps '1@0,-inf'",
        sim + "--taps '1@0,1e300'", sim + "--taps '90000@0,0'", sim + "--taps @" + tapFile,
        sim + "--taps \"$(printf '1@\\033[31m,0')\"",
        sim + "--out /no/such/folder/report.json", sim + "--out " + data.Quoted(), sim + "--out ''",
        "sim --level " + level + " --data-dir ''",
        play + "--size 10x10junk", play + "--size 0x960", play + "--size 540x", play + "--size 100000x960",
        play + "--frames 0", play + "--frames 1e9", play + "--seed -1", play + "--screenshot ''",
        play + "--screenshot /no/such/folder/shot.png",
        "author solve --limit nan " + level, "author solve --limit inf " + level, "author solve --level-number -1 " + level,
        "--data-dir '' --frames 1",
        "author generate --level 1 --seed -1 --out " + data.Quoted(),
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const CommandResult r = RunMealtide(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ExpectOneShortLine(r.err);
        // The folder is shared by all cases, so a file left by one also fails the cases after it;
        // the first failing trace names the culprit.
        EXPECT_EQ(data.Files(), std::vector<std::string>{}) << "written before the refusal";
    }
}

TEST(SimCommand, AStoreInAReadOnlyFolderIsPlayedOnWithAWarningAndLeftAsItWas) {
    const DataFolder data;
    const std::filesystem::path file = data.path() / "settings.sqlite3";
    // The store is a temporary, closed by the end of the statement, so the bytes read next are
    // those of a store at rest.
    engine::SqliteSettingsStore(file).SetInt("Coin", 40);
    const std::string bytes = ReadBytes(file);
    // Others need read and search rights too, because after dropping root the game is not the
    // folder's owner, and mkdtemp lets only the owner in.
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const CommandResult r = RunMealtideWithoutPrivileges("sim --level " + WriteTwoCustomerLevel() + " --seed 3 --data-dir " +
                                                         data.Quoted() + " --taps '0.2@-0.5,-3;0.2@0.5,-3'");
    // Rights come back before any check that can leave the test; otherwise the folder's destructor
    // could not delete the files inside.
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
    if (!CouldDropPrivileges(r)) GTEST_SKIP() << "cannot drop root's rights: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("cannot be saved"), std::string::npos) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["stored"]["LevelGame"], 1);
    // The report shows the balance as played, 40 coins to start and at least 150 for the win, so
    // 190 or more, though the file still holds 40.
    EXPECT_GE(report["stored"]["Coin"].get<int>(), 40 + 150);
    EXPECT_TRUE(ReadBytes(file) == bytes) << "the store was changed";
    // The lock file dates from the store opened at the start of the test. No analytics.jsonl may
    // appear, as the folder takes no new files.
    EXPECT_EQ(data.Files(), (std::vector<std::string>{"settings.sqlite3", "settings.sqlite3.lock"}));
}

TEST(SimCommand, AWinOnTheStoreIsPaidWithTheLevelAndLoggedBesideIt) {
    const DataFolder data;
    const CommandResult r = RunMealtide("sim --level " + WriteTwoCustomerLevel() + " --seed 3 --data-dir " + data.Quoted() +
                                        " --taps '0.2@-0.5,-3;0.2@0.5,-3'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["outcome"], "won");
    // The run ends with the win, before the completion screen: the reward is stored all the same.
    const engine::SqliteSettingsStore store(data.path() / "settings.sqlite3");
    EXPECT_EQ(store.GetInt("LevelGame"), 1);
    EXPECT_GE(store.GetInt("Coin"), 150);
    EXPECT_LE(store.GetInt("Coin"), 299);
    EXPECT_EQ(report["stored"]["Coin"], store.GetInt("Coin"));

    // The log beside the store holds the report's events.
    const std::vector<std::string> lines = Lines(data.path() / "analytics.jsonl");
    // Sizes first: the loop indexes the report's events by line number, and with both empty it
    // would check nothing.
    ASSERT_EQ(lines.size(), report["events"].size());
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line["event"], report["events"][i]["event"]);
        EXPECT_EQ(line["level"], report["events"][i]["level"]);
    }
}

TEST(SimCommand, PlayGoesOnAfterATimeout) {
    // With no taps, each attempt runs out after its own second, and the run goes on to the next
    // without counting a loss.
    const CommandResult r = RunMealtide("sim --level " + WriteTwoCustomerLevel() + " --seed 3 --seconds 1 --play 3");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    ASSERT_EQ(report["attempts"].size(), 3u);
    for (const auto& attempt : report["attempts"]) {
        EXPECT_EQ(attempt["outcome"], "timeout");
        EXPECT_EQ(attempt["reward"], 0);
    }
    std::vector<std::string> events;
    for (const auto& event : report["events"]) events.push_back(event["event"]);
    EXPECT_EQ(events, std::vector<std::string>(3, "level_started"));
}

TEST(SimCommand, ASecondCopyOnTheSameStoreSaysSoAndChangesNothing) {
    const DataFolder data;
    const std::filesystem::path file = data.path() / "settings.sqlite3";
    {
        // Holds the store for the whole block, so both the sim and the game itself find it taken.
        // They end with 1, which sets a busy store apart from the 2 of bad arguments.
        const engine::SqliteSettingsStore held(file);
        for (const std::string& command : {"sim --level " + WriteTwoCustomerLevel() + " --autoplay --data-dir " + data.Quoted(),
                                           "--data-dir " + data.Quoted() + " --frames 1"}) {
            SCOPED_TRACE(command);
            const CommandResult r = RunMealtide(command);
            EXPECT_EQ(r.status, 1);
            ExpectOneShortLine(r.err);
            EXPECT_NE(r.err.find("in use by another copy of the game"), std::string::npos) << r.err;
        }
        EXPECT_TRUE(held.All().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(data.path() / "analytics.jsonl"));
}

TEST(SimCommand, TwoRunsAtOnceNeverLoseCoins) {
    const DataFolder data;
    const std::string run = "'" + std::string(MEALTIDE_BINARY) + "' sim --levels '" + MEALTIDE_ASSETS_DIR +
                            "/levels' --autoplay --play 30 --data-dir " + data.Quoted();
    const std::filesystem::path a = data.path() / "a", b = data.path() / "b";
    const std::string both = run + " --seed 1 >'" + a.string() + ".json' 2>/dev/null; echo $? >'" + a.string() + ".rc' & " +
                             run + " --seed 2 >'" + b.string() + ".json' 2>/dev/null; echo $? >'" + b.string() + ".rc'; wait";
    // This is the status of the closing wait, not of the runs; theirs are read from the .rc files
    // below.
    ASSERT_EQ(std::system(both.c_str()), 0);
    int paid = 0, finished = 0;
    for (const std::filesystem::path& copy : {a, b}) {
        const std::vector<std::string> status = Lines(copy.string() + ".rc");
        ASSERT_EQ(status.size(), 1u);
        if (status[0] == "1") continue;  // refused: the other one held the store
        ASSERT_EQ(status[0], "0");
        ++finished;
        const auto report = nlohmann::json::parse(std::ifstream(copy.string() + ".json"));
        for (const auto& attempt : report["attempts"]) paid += attempt["reward"].get<int>();
    }
    // With both runs refused, paid would be 0 and match an untouched store, so at least one has to
    // finish.
    ASSERT_GE(finished, 1);
    // The store began empty, so its balance must be the sum over the finished runs: totals of 200
    // and 250 have to leave 450, not the last writer's 250.
    EXPECT_EQ(engine::SqliteSettingsStore(data.path() / "settings.sqlite3").GetInt("Coin"), paid);
}

// A file that is no level file says why at once: an endless device is not read for ever, and an
// unreadable file is not called "not JSON".
TEST(SimCommand, OversizedAndUnreadableFilesAreNamedWithTheirFault) {
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "mealtide sim: /dev/zero: larger than a level file may be (1 MiB)\n"},
        {"/proc/self/clear_refs", "mealtide sim: /proc/self/clear_refs: cannot be read: "},
    };
    for (const auto& [file, fault] : cases) {
        SCOPED_TRACE(file);
        const CommandResult r = RunMealtide("sim --level " + file + " --seconds 1");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.starts_with(fault)) << r.err;
    }
}

namespace {

// Files named on the command line: a pipe is read as it comes (one nobody writes to is empty at
// once), endless devices stop at the cap, folders are refused; nothing waits.
TEST(SimCommand, ReadersOfNamedFilesNeverWaitAndStopAtTheirCap) {
    const DataFolder data;
    const std::string level = WriteTwoCustomerLevel();
    const std::filesystem::path pipe = data.path() / "pipe", folder = data.path() / "folder", link = data.path() / "link";
    // Nobody opens this pipe for writing, so a plain blocking open for reading would hang on it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory_symlink(folder, link);
    const struct {
        std::string command;  // FILE stands for the file
        // An empty file is no level, hence 2 from sim, but read as a tap script it is a valid one
        // without taps, hence 0. The author validate command answers 1 for a file it faults.
        int tooLargeStatus, emptyStatus;  // a folder always ends with 2
        std::string largeFault;
    } commands[] = {
        {"sim --seconds 1 --level FILE", 2, 2, "larger than a level file may be (1 MiB)"},
        {"sim --seconds 1 --level " + level + " --taps @FILE", 2, 0, "larger than 1 MiB"},
        {"author validate FILE", 1, 1, "larger than a level file may be (1 MiB)"},
        {"author solve --limit 1 FILE", 2, 2, "larger than a level file may be (1 MiB)"},
    };
    enum Kind { TooLarge, Empty, Folder };
    const struct {
        std::string file;
        Kind kind;
    } files[] = {{"/dev/zero", TooLarge}, {pipe.string(), Empty}, {folder.string(), Folder}, {link.string(), Folder}};
    for (const auto& command : commands) {
        for (const auto& file : files) {
            std::string arguments = command.command;
            // Replaces the first FILE found, so the level path in front of it in the second
            // command must not contain that word in capitals. After the @, the shell joins the
            // quoted path to the same argument.
            arguments.replace(arguments.find("FILE"), 4, "'" + file.file + "'");
            SCOPED_TRACE(arguments);
            // A run that waited would end by the timeout, with 124.
            const CommandResult r = RunMealtide(arguments, "timeout 10 ");
            EXPECT_EQ(r.status, file.kind == TooLarge ? command.tooLargeStatus : file.kind == Empty ? command.emptyStatus : 2) << r.err;
            if (file.kind == TooLarge) {
                EXPECT_NE((r.err + r.out).find(command.largeFault), std::string::npos) << r.err << r.out;
            }
            if (file.kind == Folder) {
                EXPECT_TRUE(r.err.find("folder") != std::string::npos || r.err.find("directory") != std::string::npos) << r.err;
            }
        }
    }
    // A pipe with a writer is read to its end: the level plays.
    const CommandResult piped = RunCommand("cat '" + level + "' | '" MEALTIDE_BINARY "' sim --seconds 1 --level /dev/stdin");
    EXPECT_EQ(piped.status, 0) << piped.err;
}

}  // namespace

namespace {

// A long run's report is written as it goes and is one whole JSON object at the end, every attempt
// in it (its memory is measured in bench_render's BM_SimLongRunMemoryBesideShortRun).
TEST(SimCommand, ALongRunsReportIsWholeWithEveryAttempt) {
    constexpr int kAttempts = 2000;
    const CommandResult r = RunMealtide("sim --level " + WriteTwoCustomerLevel() + " --seed 3 --taps '0.2@-0.5,-3;0.2@0.5,-3' --play " +
                                        std::to_string(kAttempts));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    ASSERT_EQ(report["attempts"].size(), static_cast<size_t>(kAttempts));
    EXPECT_EQ(report["attempts"].back()["level"], report["level"]);
    // Each win moves the stored level on by one from 0, so 2000 here also shows that every attempt
    // was won.
    EXPECT_EQ(report["stored"]["LevelGame"], kAttempts);
    EXPECT_EQ(report["events"].size(), static_cast<size_t>(2 * kAttempts));  // a start and a win each
}

}  // namespace
