/*
 * Builds throwaway folder trees and checks which asset root AssetPaths::Find picks for a program
 * path inside them. A candidate counts only if it holds a levels folder, and share/mealtide next
 * to the program's own folder goes before assets inside it. When neither fits, Find must throw an
 * error naming both places. The last test asks for the real path of the running test binary
 * instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetPaths.h"
#include "level/TempFolder.h"

using engine::AssetPaths;
namespace fs = std::filesystem;

// Layouts a program may find itself in, each with the folders that exist around it.
TEST(AssetPathsTest, FindsTheShippedFilesBesideTheProgram) {
    // All paths are relative to the case's temporary folder. The program file itself is never
    // created, so Find has to work from its path alone.
    struct Case {
        const char* layout;
        const char* program;
        std::vector<const char*> folders;
        const char* found;
    };
    const Case cases[] = {
        {"installed", "usr/bin/mealtide", {"usr/share/mealtide/levels", "usr/share/mealtide/fonts"}, "usr/share/mealtide"},
        {"build tree", "build/release/mealtide", {"build/release/assets/levels"}, "build/release/assets"},
        {"installed beats a stray assets folder", "opt/bin/mealtide", {"opt/share/mealtide/levels", "opt/bin/assets/levels"},
         "opt/share/mealtide"},
        {"a share folder without levels is not the game's", "x/bin/mealtide", {"x/share/mealtide/fonts", "x/bin/assets/levels"},
         "x/bin/assets"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one layout's folders from satisfying the next.
        TempFolder temp;
        for (const char* folder : c.folders) fs::create_directories(temp.path() / folder);
        const AssetPaths paths = AssetPaths::Find(temp.path() / c.program);
        EXPECT_EQ(paths.root, temp.path() / c.found) << c.layout;
        EXPECT_EQ(paths.levels, temp.path() / c.found / "levels") << c.layout;
        // The fonts path follows from the root whether or not the folder exists: the build tree
        // case creates none.
        EXPECT_EQ(paths.fonts, temp.path() / c.found / "fonts") << c.layout;
    }
}

TEST(AssetPathsTest, NamesEveryFolderLookedInWhenNoneHoldsTheLevels) {
    TempFolder temp;
    fs::create_directories(temp.path() / "bin" / "assets");  // without levels: not enough
    try {
        AssetPaths::Find(temp.path() / "bin" / "mealtide");
        // Reached only if Find returns instead of throwing.
        FAIL() << "found assets where there are none";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((temp.path() / "share" / "mealtide").string()), std::string::npos) << message;
        EXPECT_NE(message.find((temp.path() / "bin" / "assets").string()), std::string::npos) << message;
    }
}

TEST(AssetPathsTest, KnowsTheRunningProgramsOwnFile) {
    const fs::path program = AssetPaths::RunningProgram();
    EXPECT_TRUE(program.is_absolute());
    // Tied to the name of the test executable: renaming that target means changing this string
    // too.
    EXPECT_EQ(program.filename(), "tests_engine");
    EXPECT_TRUE(fs::is_regular_file(program));
}
