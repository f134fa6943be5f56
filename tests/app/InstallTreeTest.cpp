/*
 * Installs the built game afresh for each test, moves the result and runs the moved binary through
 * the shell. The tests read its exit status, its two output streams and the files on disk to tell
 * which folder it took its data from. Since each test has its own copy, one of them can delete the
 * game's data without harming the others.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

namespace fs = std::filesystem;

namespace {

// Single quotes keep spaces and dollar signs in a path from the shell; the path itself must hold
// no single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The game installed from this build into a scratch DESTDIR, then moved to another folder, so that
// neither the prefix it was installed for nor the checkout can serve its files.
class InstallTreeTest : public testing::Test {
protected:
    void SetUp() override {
        // DESTDIR is put in front of the prefix, so the files land in stage/usr although the game
        // is configured for /usr.
        const fs::path stage = temp_.path() / "stage";
        const CommandResult install = RunCommand("DESTDIR=" + Quoted(stage) + " " + Quoted(MEALTIDE_CMAKE) +
                                                 " --install " + Quoted(MEALTIDE_BUILD_DIR) + " --prefix /usr");
        // A fatal failure here makes the test body be skipped, so no test runs against a
        // half-installed game.
        ASSERT_EQ(install.status, 0) << install.out << install.err;
        game_ = temp_.path() / "game";
        fs::rename(stage / "usr", game_);
    }
    // The installed binary run from the scratch folder, away from the checkout.
    CommandResult RunInstalled(const std::string& arguments) const {
        // The arguments go to the shell as they are, so callers quote the paths in them.
        return RunCommand("cd " + Quoted(temp_.path()) + " && " + Quoted(game_ / "bin" / "mealtide") + " " + arguments);
    }

    TempFolder temp_;
    fs::path game_;
};

}  // namespace

TEST_F(InstallTreeTest, LaysTheGameOutAsADesktopGame) {
    const char* files[] = {
        "bin/mealtide",
        "share/mealtide/levels/ChessData_0.json",
        "share/mealtide/levels/ChessData_59.json",
        "share/mealtide/levels/plans/ChessData_59.taps",  // the hint starts from it
        "share/mealtide/fonts/DejaVuSans.ttf",
        "share/mealtide/fonts/DejaVuSans-Bold.ttf",
        "share/mealtide/fonts/LICENSE",
        "share/applications/org.mealtide.Mealtide.desktop",
        "share/metainfo/org.mealtide.Mealtide.metainfo.xml",
        "share/icons/hicolor/16x16/apps/mealtide.png",
        "share/icons/hicolor/48x48/apps/mealtide.png",
        "share/icons/hicolor/512x512/apps/mealtide.png",
        "share/man/man6/mealtide.6",
    };
    // EXPECT rather than ASSERT, so that one run names each missing file.
    for (const char* file : files) EXPECT_TRUE(fs::is_regular_file(game_ / file)) << file;
    EXPECT_FALSE(fs::exists(game_ / "share/mealtide/levels/seeds.txt")) << "the authors' seeds are not the player's";
}

TEST_F(InstallTreeTest, TheMovedGamePlaysItsOwnLevelsAndDrawsWithItsOwnFonts) {
    const CommandResult version = RunInstalled("--version");
    ASSERT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string("mealtide ") + MEALTIDE_VERSION + "\n");

    const CommandResult sim = RunInstalled("sim --level-number 0 --autoplay --seed 1");
    ASSERT_EQ(sim.status, 0) << sim.err;
    const nlohmann::json report = nlohmann::json::parse(sim.out);
    EXPECT_EQ(report["outcome"], "won");
    // The reported path must lie in the moved folder; winning alone would not show whose level was
    // played.
    EXPECT_EQ(report["level"]["file"], (game_ / "share/mealtide/levels/ChessData_0.json").string());

    const fs::path picture = temp_.path() / "level-1.png";
    KeepLibrariesLoadedInChildWindows();
    const CommandResult preview = RunInstalled("author preview " + Quoted(game_ / "share/mealtide/levels/ChessData_1.json") +
                                               " --out " + Quoted(picture));
    ASSERT_EQ(preview.status, 0) << preview.err;
    // A size floor rather than a comparison of pixels: it tells a drawn picture from an empty or
    // truncated file.
    EXPECT_GT(fs::file_size(picture), 1000u);
}

TEST_F(InstallTreeTest, WithoutItsShareFolderTheGameSaysWhereItLooked) {
    // The binary stays in place, so it starts and has to report the missing data itself.
    fs::remove_all(game_ / "share" / "mealtide");
    const CommandResult sim = RunInstalled("sim --level-number 0 --autoplay --seed 1");
    EXPECT_EQ(sim.status, 2);
    EXPECT_NE(sim.err.find((game_ / "share" / "mealtide").string()), std::string::npos) << sim.err;
    // The message belongs on the error stream; a script that reads the report from standard output
    // gets nothing to misread.
    EXPECT_EQ(sim.out, "");
}
