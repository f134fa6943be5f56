// Storage faults in the real scene on the real store: whatever the disk does, the player's stored
// progress is left as it was found, and play goes on from it in memory with a notice.
#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/SqliteSettingsStore.h"
#include "level/LevelList.h"
#include "level/TempFolder.h"
#include "scene/GameScene.h"
#include "progress/ProgressStore.h"
#include "progress/LevelLock.h"
#include "screens/ProgressNotice.h"
#include "screens/ScreenSwitcher.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Every entry of the folder with its kind and, for a plain file, its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = fs::symlink_status(entry.path());
        std::string shown = std::to_string(static_cast<int>(status.type())) + ":";
        if (status.type() == fs::file_type::regular) {
            std::ifstream in(entry.path(), std::ios::binary);
            shown += std::string(std::istreambuf_iterator<char>(in), {});
        }
        entries[entry.path().filename().string()] = shown;
    }
    return entries;
}

// The progress in the file as another program reads it: "Coin=N LevelGame=N ".
std::string StoredRows(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* rows = nullptr;
    std::ostringstream stored;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM settings WHERE key IN ('Coin', 'LevelGame') ORDER BY key", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) stored << sqlite3_column_text(rows, 0) << "=" << sqlite3_column_int(rows, 1) << " ";
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return stored.str();
}

// Disk space as a full disk gives it: no file may grow (the writes fail as they do on a full disk).
void FillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
}

// Root writes anywhere: a write-protected file only protects from the unprivileged user.
bool DropRootsRights() {
    constexpr uid_t kNobody = 65534;
    return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

struct Fault {
    const char* what;
    std::function<void(const fs::path& store)> prepare;  // on a healthy store holding level 5 and 1,242 coins
    std::function<bool()> beforeOpening;                 // in the game's process; false: the case cannot run here
    bool duringPlay;                                     // FillTheDisk once the level is on show
    int level, coins;                                    // what play starts from
    const char* notice;                                  // part of the notice shown by the second level start
    const char* storedAfter;                             // the file's rows after play; none: every file to the byte
};

// The level on show, a win, the next level; run in a child, as a pipe in the way would hang this
// process. Returns what went wrong, empty when nothing did.
std::string PlayThroughAWin(const fs::path& store, const Fault& fault) {
    std::string faults;
    auto expect = [&faults](bool holds, const std::string& what) {
        if (!holds) faults += what + "; ";
    };
    if (fault.beforeOpening && !fault.beforeOpening()) return "\x01";
    engine::Engine engine{engine::EngineOptions{.seed = 1, .settings = std::make_unique<engine::SqliteSettingsStore>(store)}};
    GameSceneSettings settings;
    settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    BuildGameScene(engine.scene(), settings);
    engine.StepSeconds(1.5);
    if (fault.duringPlay) FillTheDisk();
    ProgressStore& data = ProgressStore::Instance();
    expect(data.LevelGame() == fault.level && data.Coin() == fault.coins,
           "started at level " + std::to_string(data.LevelGame()) + " with " + std::to_string(data.Coin()));
    data.CompleteLevel(100);
    ScreenSwitcher::Instance().TryAgain();
    engine.StepSeconds(1.5);
    expect(data.LevelGame() == fault.level + 1 && data.Coin() == fault.coins + 100, "the win was not kept");
    expect(data.levelText->text == "Lvl " + std::to_string(fault.level + 2), "shows " + data.levelText->text);
    int open = 0;
    for (const LevelLock* lock : engine.scene().FindObjectsOfType<LevelLock>(/*includeInactive=*/true))
        open += lock->IsLock() ? 0 : 1;
    expect(open == 4, std::to_string(open) + " waiting spots open");
    const auto notices = engine.scene().FindObjectsOfType<ProgressNotice>(/*includeInactive=*/true);
    const std::string notice = notices.empty() ? "" : notices[0]->text->text;
    expect(notices.size() == 1 && notices[0]->gameObject().activeInHierarchy() &&
               notice.find(fault.notice) != std::string::npos,
           "the notice reads \"" + notice + "\"");
    return faults;
}

TEST(StorageFault, LeavesTheStoredProgressAsItWasAndPlaysOnInMemoryWithANotice) {
    const char* kCannotSave = "Progress cannot be saved here:\n";
    const char* kAsBefore = "Coin=1242 LevelGame=5 ";
    const Fault faults[] = {
        {"a full disk at the start", nullptr, [] { FillTheDisk(); return true; }, false, 5, 1242, kCannotSave, kAsBefore},
        {"the disk filling during play", nullptr, nullptr, true, 5, 1242, kCannotSave, kAsBefore},
        {"the log a directory", [](const fs::path& s) { fs::create_directory(s.string() + "-wal"); }, nullptr, false, 5,
         1242, "settings.sqlite3-wal is a directory", nullptr},
        {"the index a directory", [](const fs::path& s) { fs::create_directory(s.string() + "-shm"); }, nullptr, false, 5,
         1242, "settings.sqlite3-shm is a directory", nullptr},
        {"a write-protected file",
         [](const fs::path& s) {
             fs::permissions(s.parent_path(), fs::perms::all);
             fs::permissions(s, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         DropRootsRights, false, 5, 1242, "write-protected", kAsBefore},
        {"a pipe for the store", [](const fs::path& s) { fs::remove(s); mkfifo(s.c_str(), 0644); }, nullptr, false, 0, 0,
         "settings.sqlite3 is a pipe", nullptr},
        {"a pipe for the lock",
         [](const fs::path& s) { fs::remove(s.string() + ".lock"); mkfifo((s.string() + ".lock").c_str(), 0644); }, nullptr,
         false, 5, 1242, "settings.sqlite3.lock is a pipe", nullptr},
        {"a link to a file outside",
         [](const fs::path& s) {
             fs::remove(s);
             std::ofstream(s.parent_path().parent_path() / "outside");
             fs::create_symlink("../outside", s);
         },
         nullptr, false, 0, 0, "settings.sqlite3 is a symbolic link", nullptr},
        {"a negative level", [](const fs::path& s) { RunSql(s, "UPDATE settings SET value = -5 WHERE key = 'LevelGame'"); },
         nullptr, false, 0, 1242, "Some saved values could not be read", "Coin=1342 LevelGame=1 "},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        const fs::path store = data / "settings.sqlite3";
        engine::SqliteSettingsStore(store).SetInts({{ProgressStore::kLevelKey, 5}, {ProgressStore::kCoinKey, 1242}});
        if (fault.prepare) fault.prepare(store);
        const std::map<std::string, std::string> before = Snapshot(data);
        const std::map<std::string, std::string> outsideBefore = Snapshot(folder.path());

        const std::string report = RunInChild([&] { return PlayThroughAWin(store, fault); });
        if (report == "\x01") {
            std::cout << "skipped " << fault.what << ": cannot drop root's rights here\n";
            continue;
        }
        EXPECT_EQ(report, "");
        fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        const std::map<std::string, std::string> after = Snapshot(data);
        for (const auto& [name, shown] : after) EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
        if (!fault.storedAfter) {
            for (const auto& [name, shown] : before) EXPECT_TRUE(after.count(name) && after.at(name) == shown) << name << " changed";
            EXPECT_EQ(Snapshot(folder.path()), outsideBefore) << "a file outside the data folder changed";
        } else {
            EXPECT_EQ(StoredRows(store), fault.storedAfter);
        }
    }
}

}  // namespace
