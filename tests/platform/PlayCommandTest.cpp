// The player's path through the real binary: its window (drawn without a screen), its store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

namespace {

class PlayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // the child inherits it
        // Under the sanitizers the child unloads the GL driver at exit, and the driver's few remaining
        // allocations can no longer be traced to anything; the in-process window tests watch our leaks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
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

// The level files are checked while the loading cover shows, and a broken one still stops the game.
TEST_F(PlayCommand, ABrokenLevelFileStopsTheGameNamingIt) {
    const std::filesystem::path levels = folder.path() / "levels";
    std::filesystem::create_directories(levels);
    std::filesystem::copy_file(std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_0.json", levels / "ChessData_0.json");
    std::ofstream(levels / "ChessData_1.json") << "{\"colorCount\": 3,";
    const CommandResult run =
        RunMealtide("--levels '" + levels.string() + "' --data-dir '" + folder.path().string() + "' --frames 3");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("ChessData_1.json: not JSON"), std::string::npos) << run.err;
}
