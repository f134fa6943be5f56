#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/SqliteSettingsStore.h"

using engine::SqliteSettingsStore;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a file with a connection of the test's own, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every test gets a fresh folder of its own; the store file sits two missing folders below it.
class SqliteSettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mealtide-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "data" / "mealtide" / "settings.sqlite3";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    fs::path file_;
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopeningUntilDeleteAll) {
    const std::map<std::string, int32_t> values{{"LevelGame", 41},
                                                {"Coin", -5},
                                                {"Lock_3", 1},
                                                {"lowest", std::numeric_limits<int32_t>::min()},
                                                {"highest", std::numeric_limits<int32_t>::max()}};
    {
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
            EXPECT_EQ(store.GetInt(key, 12345), value) << key;
        }
        EXPECT_FALSE(store.HasKey("audio"));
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
        EXPECT_FALSE(store.HasKey("Coin"));
        EXPECT_FALSE(store.HasKey("nul"));
    }
    SqliteSettingsStore store(file_);
    EXPECT_EQ(store.All(), values);
    for (const auto& [key, value] : values) EXPECT_EQ(store.GetInt(key), value) << key;
}

TEST_F(SqliteSettingsStoreTest, RowsNotHoldingA32BitIntegerReadAsDefault) {
    { SqliteSettingsStore store(file_); }
    RunSql(file_, "INSERT INTO settings VALUES ('text', 'abc'), ('real', 1.5), ('blob', x'01'), "
                  "('above', 2147483648), ('below', -2147483649), ('fine', 3)");
    SqliteSettingsStore store(file_);
    for (const char* key : {"text", "real", "blob", "above", "below"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, -7), -7) << key;
    }
    EXPECT_EQ(store.GetInt("fine"), 3);
    EXPECT_EQ(store.All(), (std::map<std::string, int32_t>{{"fine", 3}}));
    store.SetInt("text", 8);
    EXPECT_EQ(store.GetInt("text"), 8);
}

[[noreturn]] void SetCoinThenWaitToBeKilled(const fs::path& file, int readyPipe) {
    try {
        SqliteSettingsStore store(file);
        store.SetInt("LevelGame", 12);
        store.SetInt("Coin", 1);
        store.SetInt("Coin", 4321);
        const char ready = 1;
        if (write(readyPipe, &ready, 1) != 1) _exit(3);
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
    close(ready[1]);
    char signal = 0;
    const ssize_t got = read(ready[0], &signal, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_EQ(got, 1) << "the child did not get to store its values";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqliteSettingsStore store(file_);
    EXPECT_EQ(store.GetInt("Coin"), 4321);
    EXPECT_EQ(store.GetInt("LevelGame"), 12);
}

TEST_F(SqliteSettingsStoreTest, DamagedFileIsMovedAsideAndPlayGoesOnEmpty) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes with a log beside them",
         [](const fs::path& file) {
             WriteBytes(file, std::string("not settings at all \x01\x02\xff", 23));
             WriteBytes(file.string() + "-wal", "leftover log");
         }},
        {"another program's table",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE settings(key TEXT, value TEXT, extra BLOB)"); }},
        {"pages overwritten",
         [](const fs::path& file) {
             RunSql(file, "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO settings SELECT printf('Lock_%08d_padding_padding', i), i FROM n;");
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 4u * 4096);
             bytes.replace(4096, 2 * 4096, 2 * 4096, '\xab');
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
        c.damage(file_);
        const fs::path wal = file_.string() + "-wal";
        const std::string bytes = ReadBytes(file_);
        const std::optional<std::string> walBytes = fs::exists(wal) ? std::optional(ReadBytes(wal)) : std::nullopt;

        engine::LogCapture log;
        {
            SqliteSettingsStore store(file_);
            EXPECT_TRUE(store.All().empty());
            store.SetInt("LevelGame", 3);
            EXPECT_EQ(store.GetInt("LevelGame"), 3);
        }
        EXPECT_EQ(SqliteSettingsStore(file_).GetInt("LevelGame"), 3);

        std::vector<fs::path> aside;
        for (const fs::directory_entry& entry : fs::directory_iterator(file_.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, std::regex(R"(settings\.sqlite3\.damaged-\d{8}T\d{6})"))) aside.push_back(entry);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the damaged file was changed";
        if (walBytes) {
            EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == *walBytes) << "its log was changed";
        }

        ASSERT_EQ(log.lines().size(), 1u);
        const engine::LogCapture::Line& line = log.lines()[0];
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'" + file_.string() + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'" + aside[0].string() + "'"), std::string::npos) << line.text;
    }
}

}  // namespace
