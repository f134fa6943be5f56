// The player's path through the real binary: its window (drawn without a screen), its store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

TEST(PlayCommand, PlaysTheGivenFramesOnTheRealStoreAndExits) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // the child inherits it
    TempFolder folder;
    const CommandResult run = RunMealtide("--data-dir '" + folder.path().string() + "' --seed 1 --frames 3");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.sqlite3"));

    EXPECT_EQ(RunMealtide("--frames 0").status, 2);
}
