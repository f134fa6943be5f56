// The in-game notice of a progress store found damaged or holding values it cannot read, in the
// real scene on the real store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/SqliteSettingsStore.h"
#include "level/LevelList.h"
#include "level/TempFolder.h"
#include "scene/GameScene.h"
#include "screens/ProgressNotice.h"

namespace {

// Writes through a connection of its own, past the settings store, so a case can plant a value
// that SetInt has no way to write. The connection is closed again before the game opens the file.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Looks at the notice three times: 1.5 seconds into the game, 4.5 seconds later, when it must
// still show, and another 1.5 seconds later, six after the first look, when it must be gone.
TEST(ProgressNotice, TellsThePlayerForAFewSecondsOfTheInGameScreenWhatWasWrongWithTheStore) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> prepare;
        const char* notice;  // empty: no notice
    } cases[] = {
        {"a healthy store", [](const std::filesystem::path& file) { engine::SqliteSettingsStore{file}.SetInt("Coin", 5); }, ""},
        {"a damaged file",
         [](const std::filesystem::path& file) { std::ofstream(file) << "not settings"; },
         "Your saved progress was damaged:\nit was put aside, play starts afresh"},
        {"a coin balance that cannot be read",
         [](const std::filesystem::path& file) {
             // The store is a temporary that closes at the end of this statement, before the SQL
             // below touches the file. It also creates the row, without which the UPDATE would
             // match nothing.
             engine::SqliteSettingsStore{file}.SetInt("Coin", 5);
             RunSql(file, "UPDATE settings SET value = 'lots' WHERE key = 'Coin'");
         },
         "Some saved values could not be read:\nthey count as 0 until saved again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path file = folder.path() / "settings.sqlite3";
        c.prepare(file);
        engine::Engine engine{engine::EngineOptions{.seed = 1, .settings = std::make_unique<engine::SqliteSettingsStore>(file)}};
        GameSceneSettings settings;
        settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
        BuildGameScene(engine.scene(), settings);
        engine.StepSeconds(1.5);  // past the loading cover
        // Inactive objects are included because the healthy case expects the notice to exist, but
        // hidden and with empty text.
        const auto notices = engine.scene().FindObjectsOfType<ProgressNotice>(/*includeInactive=*/true);
        ASSERT_EQ(notices.size(), 1u);
        engine::GameObject* notice = &notices[0]->gameObject();
        EXPECT_EQ(notice->activeInHierarchy(), *c.notice != '\0');
        EXPECT_EQ(notice->GetComponent<engine::Text>()->text, c.notice);
        engine.StepSeconds(4.5);
        EXPECT_EQ(notice->activeInHierarchy(), *c.notice != '\0') << "gone too soon";
        engine.StepSeconds(1.5);
        EXPECT_FALSE(notice->activeInHierarchy()) << "still shown after six seconds";
    }
}

}  // namespace
