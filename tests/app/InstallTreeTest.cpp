/*
 * Installs the finished build with CMake into scratch folders and tests the result from outside,
 * through the installed program and the files on disk. The fixture's tests share one arrangement,
 * made anew for each: install to a staging folder, move the game, run it from elsewhere. The
 * uninstall test works in place instead, because the script must find the files under the prefix
 * they were installed to.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

namespace fs = std::filesystem;

namespace {

// Quotes a path for the shell, so that spaces and dollar signs in it stay as they are. The path
// itself must hold no single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The game installed from this build into a scratch DESTDIR, then moved to another folder, so that
// neither the prefix it was installed for nor the checkout can serve its files.
class InstallTreeTest : public testing::Test {
protected:
    void SetUp() override {
        const fs::path stage = temp_.path() / "stage";
        // DESTDIR is put in front of the prefix, so the files land in stage/usr and nothing is
        // written to the real /usr.
        const CommandResult install = RunCommand("DESTDIR=" + Quoted(stage) + " " + Quoted(MEALTIDE_CMAKE) +
                                                 " --install " + Quoted(MEALTIDE_BUILD_DIR) + " --prefix /usr");
        ASSERT_EQ(install.status, 0) << install.out << install.err;
        game_ = temp_.path() / "game";
        // Both folders are inside the same scratch folder, so this is a plain rename.
        fs::rename(stage / "usr", game_);
    }
    // The installed binary run from the scratch folder, away from the checkout.
    CommandResult RunInstalled(const std::string& arguments) const {
        // Changing folder first keeps a path relative to the checkout from being found by chance.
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
        "share/doc/mealtide/copyright",
    };
    // Expectations, not assertions, so that one run names every file that is missing.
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
    // The report gives the full path of the level it played, which proves that it came from the
    // moved folder.
    EXPECT_EQ(report["level"]["file"], (game_ / "share/mealtide/levels/ChessData_0.json").string());

    const fs::path picture = temp_.path() / "level-1.png";
    KeepLibrariesLoadedInChildWindows();
    const CommandResult preview = RunInstalled("author preview " + Quoted(game_ / "share/mealtide/levels/ChessData_1.json") +
                                               " --out " + Quoted(picture));
    ASSERT_EQ(preview.status, 0) << preview.err;
    // Only a rough sign that something was drawn; the picture's content is not compared.
    EXPECT_GT(fs::file_size(picture), 1000u);
}

TEST_F(InstallTreeTest, WithoutItsShareFolderTheGameSaysWhereItLooked) {
    // The program stays and only its data goes, so the search for levels has to fail.
    fs::remove_all(game_ / "share" / "mealtide");
    const CommandResult sim = RunInstalled("sim --level-number 0 --autoplay --seed 1");
    EXPECT_EQ(sim.status, 2);
    // The error must name the folder beside the moved program, not the one under /usr.
    EXPECT_NE(sim.err.find((game_ / "share" / "mealtide").string()), std::string::npos) << sim.err;
    EXPECT_EQ(sim.out, "");
}

// Uninstalling removes what installing put there, file by file: with PREFIX=$HOME/.local the game's
// share/mealtide is the player's data folder too, and the player's files in it stay.
TEST(Uninstall, RemovesOnlyWhatInstallingPutThereAndNeverThePlayersFiles) {
    TempFolder temp;
    // The layout of a player's own install: the prefix is .local in a scratch home, so data is
    // both the game's folder and the player's.
    const fs::path home = temp.path() / "home", prefix = home / ".local", data = prefix / "share" / "mealtide";
    // Without XDG_DATA_HOME the data folder follows from HOME, so the script sees the scratch home
    // and not that of whoever runs the tests.
    const std::string environment = "env -u XDG_DATA_HOME HOME=" + Quoted(home) + " ";
    const CommandResult install = RunCommand(Quoted(MEALTIDE_CMAKE) + " --install " + Quoted(MEALTIDE_BUILD_DIR) + " --prefix " + Quoted(prefix));
    ASSERT_EQ(install.status, 0) << install.err;
    const std::string progress = "SQLite format 3 and the player's progress";
    const std::vector<std::string> players = {"settings.sqlite3", "settings.sqlite3.lock", "settings.sqlite3.damaged-20260101T000000"};
    // Written after the install, which has created the folder, and all with the same text, so that
    // the loop below can check each survivor's content.
    for (const std::string& name : players) std::ofstream(data / name) << progress;
    // Another program's entry in a folder that many share: it must outlive the game's own.
    std::ofstream(prefix / "share" / "applications" / "someone-else.desktop") << "[Desktop Entry]\n";

    const CommandResult uninstall = RunCommand(environment + "bash " + Quoted(fs::path(MEALTIDE_SOURCE_DIR) / "scripts/uninstall.sh") + " " +
                                               Quoted(MEALTIDE_BUILD_DIR) + " '' " + Quoted(prefix));
    ASSERT_EQ(uninstall.status, 0) << uninstall.err;
    EXPECT_NE(uninstall.out.find("it is also the player's data folder"), std::string::npos) << uninstall.out;
    EXPECT_FALSE(fs::exists(prefix / "bin" / "mealtide"));
    EXPECT_FALSE(fs::exists(data / "levels"));
    EXPECT_FALSE(fs::exists(prefix / "share" / "applications" / "org.mealtide.Mealtide.desktop"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "applications" / "someone-else.desktop"));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        left.push_back(entry.path().filename().string());
        std::ifstream in(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), progress) << entry.path();
    }
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // Sorted, \".damaged\" comes before \".lock\", hence the order 0, 2, 1. The exact list also
    // shows that nothing of the game is left in the folder.
    EXPECT_EQ(left, (std::vector<std::string>{players[0], players[2], players[1]}));

    // Without the player's files the game's own folder goes with the rest.
    for (const std::string& name : players) fs::remove(data / name);
    // The first uninstall took the game away, so it is installed again for a second round, this
    // time with no player's files in the folder.
    ASSERT_EQ(RunCommand(Quoted(MEALTIDE_CMAKE) + " --install " + Quoted(MEALTIDE_BUILD_DIR) + " --prefix " + Quoted(prefix)).status, 0);
    RunCommand(environment + "bash " + Quoted(fs::path(MEALTIDE_SOURCE_DIR) / "scripts/uninstall.sh") + " " + Quoted(MEALTIDE_BUILD_DIR) +
               " '' " + Quoted(prefix));
    // With nothing of the player's left inside, the folder itself has to go too.
    EXPECT_FALSE(fs::exists(data));
}
