/*
 * Tests the settings store against real files: values survive reopening and even a killed process,
 * batches are stored whole, and a second store on the same file is refused. Each test works in its
 * own temporary folder and often closes the store, touches the file through a separate SQLite
 * connection or raw bytes, then opens it again. Because one store at a time may hold the file, the
 * inner braces that end a store's life are part of the tests. Faults such as unreadable values,
 * damaged files and read-only folders are checked through the store's health, its log lines and
 * the bytes left on disk. Checks that need another process run in a child and report back to the
 * parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/SqliteSettingsStore.h"
#include "support/ChildProcess.h"

using engine::SqliteSettingsStore;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for the before-and-after comparisons. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a file with a connection of the test's own, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opening creates the file if needed, but not its folder. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be freed by it; freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs check in a child process that cannot write to folder: the folder is made read-only and, as root
// writes anywhere, a child of root drops to the unprivileged user first. Returns what check reported
// (empty: all well), or nothing when the child could not drop its rights.
std::optional<std::string> WithoutWriteAccess(const fs::path& folder, const std::function<std::string()>& check) {
    // mkdtemp makes a folder that only its owner can enter, so a child running as another user
    // could not even reach the file. Each level from the folder up to, but not including, the
    // temporary folder is set to 0755.
    for (fs::path up = folder; up.has_parent_path() && up != up.parent_path() && up != fs::temp_directory_path();
         up = up.parent_path())
        fs::permissions(up, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // This has to come after the loop, which gives the owner write permission on this folder too.
    // The result is 0555.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    const std::string report = RunInChild([&] {
        constexpr uid_t kNobody = 65534;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. A failure at any step returns the marker "\x01", which the parent turns into
        // nullopt, so the calling test is skipped instead of failing.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            return std::string("\x01");
        // An exception becomes report text, so the parent's comparison with an empty report fails
        // and shows the reason.
        try {
            return check();
        } catch (const std::exception& error) {
            return std::string("threw: ") + error.what();
        }
    });
    // Write permission comes back before the fixture's TearDown, which could not delete the
    // folder's contents without it unless run as root.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    if (report == "\x01") return std::nullopt;
    return report;
}

// The file's rows as another program reads them, while the store may hold it open.
std::map<std::string, int32_t> RowsInFile(const fs::path& file) {
    sqlite3* db = nullptr;
    std::map<std::string, int32_t> rows;
    sqlite3_stmt* select = nullptr;
    // A read-only open creates no file. If opening or preparing fails, the map stays empty, and
    // the two clean-up calls below still apply, as both accept null.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = sqlite3_column_int(select, 1);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// The names are sorted because directory iteration has no set order and the tests compare whole
// lists.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test gets a fresh folder of its own; the store file sits two missing folders below it.
class SqliteSettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mealtide-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The tests that open a store straight away rely on the store to create both folders.
        // Those that place a damaged file first must create them themselves.
        file_ = folder_ / "data" / "mealtide" / "settings.sqlite3";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    fs::path file_;
};

// Three openings in turn: the first writes, the second reads everything back and clears it, and
// the third shows that the clearing and the one later write both reached the file.
TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopeningUntilDeleteAll) {
    const std::map<std::string, int32_t> values{{"LevelGame", 41},
                                                {"Coin", -5},
                                                {"Lock_3", 1},
                                                {"lowest", std::numeric_limits<int32_t>::min()},
                                                {"highest", std::numeric_limits<int32_t>::max()}};
    {
        // The block closes this store before the next one opens, as two at once would be refused.
        SqliteSettingsStore store(file_);
        EXPECT_TRUE(store.All().empty());
        EXPECT_FALSE(store.HasKey("Coin"));
        EXPECT_EQ(store.GetInt("Coin", 17), 17);
        store.SetInt("Coin", 999);  // overwritten below
        for (const auto& [key, value] : values) store.SetInt(key, value);
    }
    {
        SqliteSettingsStore store(file_);
        EXPECT_EQ(store.All(), values);
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(store.HasKey(key)) << key;
            // 12345 is not among the stored values, so a lost key that falls back to the default
            // cannot pass for a stored one.
            EXPECT_EQ(store.GetInt(key, 12345), value) << key;
        }
        EXPECT_FALSE(store.HasKey("audio"));
        // Without a default argument, an absent key reads as 0.
        EXPECT_EQ(store.GetInt("audio"), 0);
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
        store.SetInt("f_audio", 1);  // the store goes on working after DeleteAll
    }
    SqliteSettingsStore store(file_);
    EXPECT_EQ(store.All(), (std::map<std::string, int32_t>{{"f_audio", 1}}));
    EXPECT_FALSE(store.HasKey("LevelGame"));
}

TEST_F(SqliteSettingsStoreTest, KeysAreStoredAsPlainText) {
    // The keys hold quotes, SQL fragments, wildcards, a line break, a NUL byte and nothing at all.
    // The length 10 is given for "nul\0inside" because building it from the literal alone would
    // stop at the NUL and leave "nul".
    const std::map<std::string, int32_t> values{{"Lock_1'; DROP TABLE settings; --", 1},
                                                {"\"Coin\"", 2},
                                                {"Coin' OR '1'='1", 3},
                                                {"%_*", 4},
                                                {"line\nbreak", 5},
                                                {std::string("nul\0inside", 10), 6},
                                                {"", 7}};
    {
        SqliteSettingsStore store(file_);
        for (const auto& [key, value] : values) store.SetInt(key, value);
        // Neither short key was stored. "Coin" would turn up if quotes in a key were interpreted,
        // and "nul" if a key were cut at its NUL byte.
        EXPECT_FALSE(store.HasKey("Coin"));
        EXPECT_FALSE(store.HasKey("nul"));
    }
    SqliteSettingsStore store(file_);
    EXPECT_EQ(store.All(), values);
    for (const auto& [key, value] : values) EXPECT_EQ(store.GetInt(key), value) << key;
}

// The log lines that hold text somewhere.
int LinesWith(const engine::LogCapture& log, const std::string& text) {
    // Each line adds at most one, however often the text occurs in it.
    int n = 0;
    for (const auto& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

// A connection of the test's own reads one stored value as SQLite holds it.
std::string StoredText(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    std::string text = "<none>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT quote(value) FROM settings WHERE key = ?1", -1, &read, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(read) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return text;
}

// Opening and closing a store first creates the settings table, which the direct INSERT then fills
// with values the store itself could not have written.
TEST_F(SqliteSettingsStoreTest, UnreadableValuesReadAsDefaultAreReportedAndKeptUntilANewValueIsStored) {
    { SqliteSettingsStore store(file_); }
    // The two large numbers lie outside the int32_t range, which runs from -2147483648 to
    // 2147483647; 'below' misses it by one. 'fine' is the control that must stay readable.
    RunSql(file_, "INSERT INTO settings VALUES ('text', 'lots'), ('real', 1.5), ('blob', x'01'), "
                  "('above', 3000000000), ('below', -2147483649), ('escape', 'a' || char(27) || '[31m'), ('fine', 3)");
    const std::set<std::string> unreadable{"text", "real", "blob", "above", "below", "escape"};
    // The second opening must find and report the same six keys, which shows that the first
    // neither repaired nor dropped them.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        engine::LogCapture log;
        SqliteSettingsStore store(file_);
        EXPECT_EQ(store.UnreadableKeys(), unreadable);
        for (const std::string& key : unreadable) {
            EXPECT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetInt(key, -7), -7) << key;
            EXPECT_EQ(LinesWith(log, "'" + key + "'"), 1) << key;
        }
        // With one line for each of the six keys and six lines in all, 'fine' got no warning and
        // the lookups above added none.
        EXPECT_EQ(log.lines().size(), unreadable.size());
        EXPECT_EQ(LinesWith(log, "'lots'"), 1);
        EXPECT_EQ(LinesWith(log, "3000000000"), 1);
        // The escape byte must appear in the log as the visible characters \x1b, so a stored value
        // cannot send control codes to a terminal.
        EXPECT_EQ(LinesWith(log, "a\\x1b[31m"), 1);
        for (const auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
        EXPECT_EQ(store.GetInt("fine"), 3);
        EXPECT_EQ(store.All(), (std::map<std::string, int32_t>{{"fine", 3}}));
    }
    // Opening and reading wrote nothing over them.
    EXPECT_EQ(StoredText(file_, "text"), "'lots'");
    EXPECT_EQ(StoredText(file_, "above"), "3000000000");

    SqliteSettingsStore store(file_);
    // Storing a readable value is what ends the unreadable state, and only for that key.
    store.SetInt("text", 8);
    EXPECT_EQ(store.GetInt("text"), 8);
    EXPECT_EQ(store.UnreadableKeys().count("text"), 0u);
}

// Follows one batch that saves, one that the trigger refuses and the saves after it, comparing
// what the store holds in memory with what the file holds.
TEST_F(SqliteSettingsStoreTest, ABatchIsStoredWhollyOrNotAtAll) {
    {
        SqliteSettingsStore store(file_);
        store.SetInts({{"LevelGame", 4}, {"Coin", 250}});
    }
    {
        SqliteSettingsStore store(file_);
        EXPECT_EQ(store.All(), (std::map<std::string, int32_t>{{"Coin", 250}, {"LevelGame", 4}}));
    }
    // A write refused half-way through (here by a trigger, as a full disk would) takes none of the batch
    // to the file; play goes on with it in memory, and every later save takes the whole of it or nothing.
    RunSql(file_, "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'Coin' AND NEW.value = 500 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    engine::LogCapture log;
    {
        SqliteSettingsStore store(file_);
        // The trigger fires on Coin = 500 only. Memory moves on to 500 and 5 while the file keeps
        // 250 and 4, and the health text carries SQLite's own message.
        store.SetInts({{"LevelGame", 5}, {"Coin", 500}});
        EXPECT_EQ(store.All(), (std::map<std::string, int32_t>{{"Coin", 500}, {"LevelGame", 5}}));
        EXPECT_EQ(store.Health().cannotSave, "refused");
        // LevelGame alone would pass the trigger, but the unsaved Coin = 500 goes along with it,
        // so this save is refused as well and the file still shows the first batch.
        store.SetInts({{"LevelGame", 6}});
        EXPECT_EQ(RowsInFile(file_), (std::map<std::string, int32_t>{{"Coin", 250}, {"LevelGame", 4}}));
        // 501 replaces the refused 500, so the trigger stays quiet and the waiting LevelGame = 6
        // is stored in the same save.
        store.SetInt("Coin", 501);  // saving works again: everything unsaved goes in together
        EXPECT_EQ(store.Health().cannotSave, "");
    }
    // Three saves, two of them refused, leave two lines in all. ASSERT guards the index into the
    // lines below.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(LinesWith(log, "'LevelGame', 'Coin'"), 1) << log.lines()[0].text;
    EXPECT_EQ(SqliteSettingsStore(file_).All(), (std::map<std::string, int32_t>{{"Coin", 501}, {"LevelGame", 6}}));
}

TEST_F(SqliteSettingsStoreTest, OneStoreIsOpenAtATime) {
    // Held by pointer so the test can close it part-way through with reset(), which must release
    // the file for the last opening.
    auto first = std::make_unique<SqliteSettingsStore>(file_);
    first->SetInt("Coin", 10);
    try {
        SqliteSettingsStore second(file_);
        // Reached only if the second constructor returns. An exception of another type is not
        // caught here and fails the test too.
        FAIL() << "a second store opened beside the first";
    } catch (const engine::SettingsInUseError& error) {
        EXPECT_NE(std::string(error.what()).find("'" + file_.string() + "'"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("another copy of the game"), std::string::npos) << error.what();
    }
    first->SetInt("Coin", 11);  // the first one is untouched by the refusal
    first.reset();
    EXPECT_EQ(SqliteSettingsStore(file_).GetInt("Coin"), 11);
}

// Runs in the forked child and must not return, or the child would carry on with the test run as a
// second copy. _exit also skips the exit handlers inherited from the parent.
[[noreturn]] void SetCoinThenWaitToBeKilled(const fs::path& file, int readyPipe) {
    try {
        SqliteSettingsStore store(file);
        store.SetInt("Coin", 1);
        store.SetInts({{"LevelGame", 12}, {"Coin", 4321}});
        const char ready = 1;
        // The byte goes out only after both changes have returned, so once the parent reads it,
        // both must survive.
        if (write(readyPipe, &ready, 1) != 1) _exit(3);
        // The store stays open until the kill, so its destructor cannot run: whatever the parent
        // finds was stored by the calls themselves.
        for (;;) pause();
    } catch (...) {
        _exit(2);
    }
}

TEST_F(SqliteSettingsStoreTest, ChangeThatReturnedSurvivesTheProcessBeingKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SetCoinThenWaitToBeKilled(file_, ready[1]);
    }
    // The parent must close its own copy of the write end. Otherwise, if the child died early, the
    // read below would wait for ever instead of returning 0.
    close(ready[1]);
    char signal = 0;
    const ssize_t got = read(ready[0], &signal, 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the process is gone before its file is opened again, and leaves no
    // zombie. The checks on the result come after this, so a failed one leaves no child running.
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_EQ(got, 1) << "the child did not get to store its values";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The killed process's lock went with it.
    SqliteSettingsStore store(file_);
    EXPECT_EQ(store.GetInt("Coin"), 4321);
    EXPECT_EQ(store.GetInt("LevelGame"), 12);
}

// Each case damages the file in its own way, then expects the same outcome: a working empty store
// in its place, the old bytes kept under a new name and a single error in the log.
TEST_F(SqliteSettingsStoreTest, DamagedFileIsMovedAsideAndPlayGoesOnEmpty) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes with a log beside them",
         [](const fs::path& file) {
             // The length is 23 because the text has 20 characters, counting the final space, and
             // three raw bytes follow it.
             WriteBytes(file, std::string("not settings at all \x01\x02\xff", 23));
             // "-wal" is the suffix SQLite gives a database's write-ahead log. It has to move
             // together with the main file, or it would lie beside the new one.
             WriteBytes(file.string() + "-wal", "leftover log");
         }},
        {"another program's table",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE settings(key TEXT, value TEXT, extra BLOB)"); }},
        {"pages overwritten",
         [](const fs::path& file) {
             // 2000 rows with long keys spread the table over many pages, so there is something to
             // overwrite beyond the first.
             RunSql(file, "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO settings SELECT printf('Lock_%08d_padding_padding', i), i FROM n;");
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 4u * 4096);
             // Bytes 4096 to 12287 are overwritten. The first 4096, with the SQLite header, stay
             // as they were, so the file still looks like a database at its start.
             bytes.replace(4096, 2 * 4096, 2 * 4096, '\xab');
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder keeps files moved aside by an earlier case out of this
        // case's count.
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
        c.damage(file_);
        const fs::path wal = file_.string() + "-wal";
        // Both snapshots are taken before the store opens. Not every case leaves a log beside the
        // file, hence the optional.
        const std::string bytes = ReadBytes(file_);
        const std::optional<std::string> walBytes = fs::exists(wal) ? std::optional(ReadBytes(wal)) : std::nullopt;

        engine::LogCapture log;
        fs::path movedTo;
        {
            SqliteSettingsStore store(file_);
            EXPECT_TRUE(store.All().empty());
            EXPECT_EQ(store.Health().cannotSave, "");
            movedTo = store.Health().movedAsideTo;
            store.SetInt("LevelGame", 3);
            EXPECT_EQ(store.GetInt("LevelGame"), 3);
        }
        // A second opening proves that the replacement is a real file and not just values held in
        // memory.
        EXPECT_EQ(SqliteSettingsStore(file_).GetInt("LevelGame"), 3);

        std::vector<fs::path> aside;
        for (const fs::directory_entry& entry : fs::directory_iterator(file_.parent_path())) {
            const std::string name = entry.path().filename().string();
            // The whole name must match: ".damaged-", eight digits, a T and six digits. A moved
            // log ends in "-wal" and so is not counted as a second file.
            if (std::regex_match(name, std::regex(R"(settings\.sqlite3\.damaged-\d{8}T\d{6})"))) aside.push_back(entry);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(movedTo, aside[0]);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary content.
        EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the damaged file was changed";
        if (walBytes) {
            EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == *walBytes) << "its log was changed";
        }

        // The capture covers both openings, so the single line also shows that the second one
        // found nothing to report.
        ASSERT_EQ(log.lines().size(), 1u);
        const engine::LogCapture::Line& line = log.lines()[0];
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'" + file_.string() + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'" + aside[0].string() + "'"), std::string::npos) << line.text;
    }
}

}  // namespace

namespace {

// The store must read what is there, accept changes in memory and leave the folder untouched. The
// file is prepared first with normal access, including one unreadable row.
TEST_F(SqliteSettingsStoreTest, AHealthyStoreInAReadOnlyFolderIsPlayedOnInMemoryAndLeftAsItWas) {
    {
        SqliteSettingsStore store(file_);
        store.SetInts({{"LevelGame", 7}, {"Coin", 300}});
    }
    RunSql(file_, "INSERT INTO settings VALUES ('odd', 'lots')");
    fs::remove(file_.string() + ".lock");  // without one, no lock can be made there either
    const std::string bytes = ReadBytes(file_);
    const std::optional<std::string> report = WithoutWriteAccess(file_.parent_path(), [&] {
        // A failed EXPECT inside the child would not reach the parent's test result, so the faults
        // are gathered as text and returned. An empty string means every check held.
        std::string faults;
        auto expect = [&faults](bool holds, const char* fault) {
            if (!holds) faults += std::string(fault) + "; ";
        };
        engine::LogCapture log;
        SqliteSettingsStore store(file_);
        expect(!store.Health().cannotSave.empty(), "not said to be unsaved");
        expect(store.Health().movedAsideTo.empty(), "moved aside");
        expect(store.GetInt("LevelGame") == 7 && store.GetInt("Coin") == 300, "values not read");
        expect(store.UnreadableKeys() == std::set<std::string>{"odd"} && store.HasKey("odd"), "unreadable value lost");
        // These changes cannot reach the file. They must still replace the values that were read,
        // and the integer for 'odd' must end its unreadable state.
        store.SetInts({{"LevelGame", 8}, {"Coin", 550}});
        store.SetInt("odd", 1);
        expect(store.All() == std::map<std::string, int32_t>{{"Coin", 550}, {"LevelGame", 8}, {"odd", 1}},
               "changes not kept for the session");
        expect(store.UnreadableKeys().empty(), "a stored value still unreadable");
        // One line tells of saving, the other of 'odd'. The changes made after opening must not
        // repeat the first.
        expect(LinesWith(log, "cannot be saved") == 1 && LinesWith(log, "'odd'") == 1 && log.lines().size() == 2,
               "not reported once each");
        return faults;
    });
    if (!report) GTEST_SKIP() << "cannot take away write access here";
    EXPECT_EQ(*report, "");
    EXPECT_TRUE(ReadBytes(file_) == bytes) << "the file was changed";
    // A lone settings file means that no lock, log or moved copy was left behind.
    EXPECT_EQ(FileNames(file_.parent_path()), std::vector<std::string>{"settings.sqlite3"});
}

// Combines both faults: the file cannot be read as settings, and the folder does not allow it to
// be moved aside. The store still has to work for the session.
TEST_F(SqliteSettingsStoreTest, ADamagedStoreInAReadOnlyFolderIsLeftAsItWas) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, "not settings at all");
    // The return type is spelled out because the returns below mix string literals and
    // std::string.
    const std::optional<std::string> report = WithoutWriteAccess(file_.parent_path(), [&]() -> std::string {
        SqliteSettingsStore store(file_);
        store.SetInt("Coin", 5);
        if (store.GetInt("Coin") != 5) return "does not play on in memory";
        // Empty when the stated reason mentions the damage; otherwise the reason itself is
        // returned, so the parent's failure message shows it.
        return store.Health().cannotSave.find("damaged") == std::string::npos ? "says " + store.Health().cannotSave : "";
    });
    if (!report) GTEST_SKIP() << "cannot take away write access here";
    EXPECT_EQ(*report, "");
    EXPECT_EQ(ReadBytes(file_), "not settings at all");
    EXPECT_EQ(FileNames(file_.parent_path()), std::vector<std::string>{"settings.sqlite3"});
}

}  // namespace
