// The player's path through the real binary: its window (drawn without a screen), its store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

TEST(PlayCommand, PlaysTheGivenFramesOnTheRealStoreAndExits) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // the child inherits it
    // Under the sanitizers the child unloads the GL driver at exit, and the driver's few remaining
    // allocations can no longer be traced to anything; the in-process window tests watch our leaks.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
    TempFolder folder;
    const CommandResult run = RunMealtide("--data-dir '" + folder.path().string() + "' --seed 1 --frames 3");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.sqlite3"));

    EXPECT_EQ(RunMealtide("--frames 0").status, 2);
}
