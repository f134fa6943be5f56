/*
 * Checks which data, state and cache folders DataPaths::Resolve picks from HOME, the three XDG
 * variables and an optional folder given by the caller. The fixture records the process's own
 * values before a test and puts them back after it, so the table of cases can change them freely.
 * Each case sets all four variables again before resolving, so none depends on the one before it.
 * At the end the home folder must still lack the default folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataPaths.h"

using engine::DataPaths;
namespace fs = std::filesystem;

namespace {

// Sets HOME and the XDG folders for one test and puts the caller's values back afterwards.
class DataPathsTest : public testing::Test {
protected:
    // The position in this list ties a name to its value in saved_. A variable that a test sets
    // without listing it here would keep the test's value for the tests that follow.
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"};

    void SetUp() override {
        for (const char* name : kVariables) {
            // The text is copied, since a later setenv may invalidate the pointer. An unset
            // variable is recorded apart from an empty one, so TearDown can unset it again.
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        // mkdtemp writes the folder's final name over the X's, so it needs a buffer it may change.
        std::string pattern = (fs::temp_directory_path() / "mealtide-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        fs::remove_all(home_);
    }
    // A null value unsets the variable, while "" sets it to empty text. The cases need both, as
    // Resolve must fall back to the defaults for either.
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    fs::path home_;

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataPathsTest, FollowsXdgRulesUnlessOverridden) {
    struct Case {
        const char* what;
        // When given, this one folder is expected for data, state and cache alike, whatever the
        // XDG variables hold.
        std::optional<std::string> dataDirOption;
        const char* xdgData;  // nullptr: unset
        const char* xdgState;
        const char* xdgCache;
        std::string expectedData;  // "~" stands for the test's home folder
        std::string expectedState;
        std::string expectedCache;
    };
    const Case cases[] = {
        {"defaults under home", std::nullopt, nullptr, nullptr, nullptr, "~/.local/share/mealtide", "~/.local/state/mealtide",
         "~/.cache/mealtide"},
        {"absolute XDG folders", std::nullopt, "/xdg/data", "/xdg/state", "/xdg/cache", "/xdg/data/mealtide",
         "/xdg/state/mealtide", "/xdg/cache/mealtide"},
        {"empty XDG folders ignored", std::nullopt, "", "", "", "~/.local/share/mealtide", "~/.local/state/mealtide",
         "~/.cache/mealtide"},
        {"relative XDG folders ignored", std::nullopt, "rel/data", "./state", "cache", "~/.local/share/mealtide",
         "~/.local/state/mealtide", "~/.cache/mealtide"},
        {"each variable on its own", std::nullopt, "/xdg/data", "state", nullptr, "/xdg/data/mealtide",
         "~/.local/state/mealtide", "~/.cache/mealtide"},
        {"--data-dir wins over XDG", "/games/mine", "/xdg/data", "/xdg/state", "/xdg/cache", "/games/mine", "/games/mine",
         "/games/mine"},
        {"--data-dir kept as given", "relative/dir", nullptr, nullptr, nullptr, "relative/dir", "relative/dir",
         "relative/dir"},
    };
    // Only a leading "~" is replaced: with a home of /tmp/h, "~/.cache/mealtide" becomes
    // /tmp/h/.cache/mealtide. Other paths, relative ones included, pass through unchanged.
    auto expand = [this](const std::string& path) {
        return path.starts_with("~") ? fs::path(home_.string() + path.substr(1)) : fs::path(path);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("HOME", home_.c_str());
        Set("XDG_DATA_HOME", c.xdgData);
        Set("XDG_STATE_HOME", c.xdgState);
        Set("XDG_CACHE_HOME", c.xdgCache);
        const DataPaths paths = DataPaths::Resolve(c.dataDirOption);
        EXPECT_EQ(paths.dataDir, expand(c.expectedData));
        EXPECT_EQ(paths.stateDir, expand(c.expectedState));
        // The file names are fixed below their folders. With /games/mine as the override, the
        // settings, the analytics and the programs folder all end up side by side in it.
        EXPECT_EQ(paths.settingsFile, expand(c.expectedData) / "settings.sqlite3");
        EXPECT_EQ(paths.analyticsFile, expand(c.expectedState) / "analytics.jsonl");
        EXPECT_EQ(paths.programCacheDir, expand(c.expectedCache) / "programs");
    }
    // Resolving only names the folders.
    EXPECT_FALSE(fs::exists(home_ / ".local"));
    EXPECT_FALSE(fs::exists(home_ / ".cache"));
}

}  // namespace
