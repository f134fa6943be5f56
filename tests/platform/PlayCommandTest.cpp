// The player's path through the real binary: its window (drawn without a screen), its store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "level/LevelFile.h"
#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

namespace {

class PlayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // the child inherits both
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        KeepLibrariesLoadedInChildWindows();
    }

    TempFolder folder;
};

}  // namespace

TEST_F(PlayCommand, PlaysTheGivenFramesOnTheRealStoreAndExits) {
    const CommandResult run = RunMealtide("--data-dir '" + folder.path().string() + "' --seed 1 --frames 3");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.sqlite3"));

    EXPECT_EQ(RunMealtide("--frames 0").status, 2);
}

// With no desktop session SDL would fall back to drawing where nobody sees it; the game says what
// it needs instead, and draws unseen only when that was asked for.
TEST_F(PlayCommand, WithoutADesktopTheGameSaysItNeedsOne) {
    // Wayland clients fall back to the socket in XDG_RUNTIME_DIR when WAYLAND_DISPLAY is unset.
    const std::string noDesktop = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ";
    const std::string data = "--data-dir '" + folder.path().string() + "' --seed 1 ";
    const CommandResult refused = RunMealtide(data + "--frames 3", noDesktop + "-u SDL_VIDEODRIVER ");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no desktop session"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("X11 or Wayland"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("XDG_RUNTIME_DIR is invalid"), std::string::npos) << "the game's message alone: " << refused.err;

    EXPECT_EQ(RunMealtide(data + "--frames 3", noDesktop + "SDL_VIDEODRIVER=offscreen ").status, 0);
    const std::string shot = (folder.path() / "shot.png").string();
    const CommandResult screenshot = RunMealtide(data + "--frames 3 --screenshot '" + shot + "'", noDesktop + "-u SDL_VIDEODRIVER ");
    EXPECT_EQ(screenshot.status, 0) << screenshot.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::string preview = (folder.path() / "preview.png").string();
    const CommandResult author = RunMealtide(
        "author preview '" + std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_0.json' --out '" + preview + "'",
        noDesktop + "-u SDL_VIDEODRIVER ");
    EXPECT_EQ(author.status, 0) << author.err;
}

// The level files are checked while the loading cover shows, and a file that is broken, or would
// crash the game or leave a customer stuck for good, stops it with the file and the fault named.
TEST_F(PlayCommand, ABrokenLevelFileStopsTheGameNamingIt) {
    const std::string shipped = std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_0.json";
    const auto changed = [&](const std::function<void(LevelData&)>& change) {
        LevelData level = ReadLevelFile(shipped);
        change(level);
        return WriteLevelText(level);
    };
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"{\"colorCount\": 3,", "ChessData_1.json: not JSON"},
        {changed([](LevelData& d) { d.cells[0].customerColors = {9}; }),
         "ChessData_1.json: slotsList[0] at (0, 0, -3): customer colour 9 is outside the colour table (0-8)"},
        {changed([](LevelData& d) { d.supply.pop_back(); }), "ChessData_1.json: colorProductList: colour "},
        {changed([](LevelData& d) { d.supply.clear(); }),
         "ChessData_1.json: colorProductList: missing or empty"},
        // The back row's middle customer, fenced by gates on its three sides.
        {changed([](LevelData& d) { d.cells[1].isGate = d.cells[6].isGate = d.cells[8].isGate = true; }),
         "ChessData_1.json: slotsList[3] at (0, 0, -5): walled in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder run;
        const std::filesystem::path levels = run.path() / "levels";
        std::filesystem::create_directories(levels);
        std::filesystem::copy_file(shipped, levels / "ChessData_0.json");
        std::ofstream(levels / "ChessData_1.json") << c.text;
        const CommandResult result =
            RunMealtide("--levels '" + levels.string() + "' --data-dir '" + run.path().string() + "' --frames 3");
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.fault), std::string::npos) << result.err;
    }
}

// Every output is checked through its close: a write the disk refuses is one line and a failure
// status, never a silent success.
TEST_F(PlayCommand, AnOutputTheDiskRefusesIsAFailure) {
    const std::string level = "'" + std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_0.json'";
    const std::string data = "--data-dir '" + folder.path().string() + "' ";
    const struct {
        std::string arguments;
        int status;
        std::string line;
    } cases[] = {
        {"sim --seconds 1 --level " + level + " >/dev/full", 2, "mealtide sim: cannot write the report to standard output: "},
        {"sim --seconds 1 --level " + level + " --out /dev/full", 2, "mealtide sim: cannot write the report to /dev/full: "},
        {"author solve --limit 5 " + level + " >/dev/full", 2, "mealtide author solve: cannot write the report: "},
        {"author preview " + level + " --out /dev/full", 1, "cannot write the screenshot '/dev/full': "},
        {data + "--frames 3 --screenshot /dev/full", 1, "cannot write the screenshot '/dev/full': "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult r = RunMealtide(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
    }
    EXPECT_EQ(RunMealtide("sim --seconds 1 --level " + level + " --out /dev/null").status, 0);
}
