#include "engine/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <strings.h>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {
namespace {

// Ends one use of a kept statement: a statement left mid-step would hold its read transaction open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    // The statement is reset before key goes out of scope, so SQLite need not copy it.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::optional<int32_t> ColumnInt32(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

// One row of a "SELECT key, value" statement; shown is the value as a message may quote it.
struct Row {
    std::string key;
    std::optional<int32_t> value;
    std::string shown;
};

std::vector<Row> ReadRows(sqlite3_stmt* statement) {
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!key) continue;
        Row row{std::string(key, static_cast<size_t>(sqlite3_column_bytes(statement, 0))), ColumnInt32(statement, 1), {}};
        if (!row.value) {
            if (sqlite3_column_type(statement, 1) == SQLITE_BLOB) {
                row.shown = std::to_string(sqlite3_column_bytes(statement, 1)) + " bytes";
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
                row.shown = "'" + Printable(text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, 1))) : "") + "'";
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void LogUnreadable(const std::filesystem::path& file, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        if (row.value) continue;
        Log::Warning("Settings file '" + file.string() + "': the value of '" + Printable(row.key) + "' (" + row.shown +
                     ") is not a 32-bit integer; it counts as unset and is kept until a new value is stored");
    }
}

// A file name as an SQLite URI, which lets a read-only opening pass its parameters.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
    std::string uri = "file:";
    for (const char ch : file.string()) {
        const auto c = static_cast<unsigned char>(ch);  // what isalnum and %02X expect
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + parameters;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

struct ColumnShape {
    const char* name;
    const char* type;
    int primaryKey;
    bool notNull;
};
constexpr std::array<ColumnShape, 2> kSettingsColumns{{{"key", "TEXT", 1, false}, {"value", "INTEGER", 0, true}}};

// The consistency check reports many lines; the log line names the first problem only.
std::string FirstProblem(const char* report) {
    std::string_view rest = report ? report : "";
    while (rest.starts_with("***") || rest.starts_with('\n')) {
        const size_t end = rest.find('\n');
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return "consistency check failed: " + std::string(rest.substr(0, rest.find('\n')));
}

// A missing or empty file becomes a new database; anything else must start with SQLite's header.
bool HasDatabaseHeaderOrIsEmpty(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    std::string start(kHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() == 0 || start == kHeader;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path());
    // Taken before the file is looked at: a second copy must not move aside or read what the first one writes.
    lock_ = std::make_unique<FileLock>(WithSuffix(file_, ".lock"));
    if (lock_->state() == FileLock::State::HeldElsewhere)
        throw SettingsInUseError("Progress file '" + file_.string() +
                                 "' is in use by another copy of the game; close that one first");
    std::optional<Failure> failure = TryOpen();
    if (!failure) {
        if (lock_->state() == FileLock::State::Unavailable)
            Log::Warning("Cannot lock '" + WithSuffix(file_, ".lock").string() + "' (" + lock_->reason() +
                         "): a second copy of the game on this store would not be kept out");
        LogUnreadableRows();
        return;
    }
    // A file held by another running program is healthy: never move it aside.
    if (failure->code == SQLITE_BUSY || failure->code == SQLITE_LOCKED)
        throw SettingsInUseError("Settings file '" + file_.string() + "' is in use by another program: " +
                                 failure->reason);
    std::error_code ignored;
    if (!std::filesystem::exists(file_, ignored))
        throw std::runtime_error("Cannot create settings file '" + file_.string() + "': " + failure->reason);

    // Nothing can be moved aside or saved here; a healthy file is still the player's progress to play on.
    if (!CanWriteFile()) {
        if (std::optional<Failure> readFailure = TryReadOnly())
            throw std::runtime_error("Settings file '" + file_.string() + "' cannot be read (" + readFailure->reason +
                                     ") and its folder cannot be written; it is left as it is");
        health_.readOnly = true;
        Log::Warning("Settings file '" + file_.string() + "' cannot be written (" + failure->reason +
                     "): progress will not be saved");
        return;
    }

    health_.movedAsideTo = MoveAside();
    Log::Error("Settings file '" + file_.string() + "' is damaged (" + failure->reason + "); moved it to '" +
               health_.movedAsideTo.string() + "' and started with empty settings");
    if ((failure = TryOpen()))
        throw std::runtime_error("Cannot create settings file '" + file_.string() + "': " + failure->reason);
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

std::optional<SqliteSettingsStore::Failure> SqliteSettingsStore::TryOpen() {
    auto fail = [this](int code, std::string reason) {
        Close();
        return std::optional<Failure>(Failure{code & 0xff, std::move(reason)});
    };
    // Opening a file that is not a database can make SQLite drop the log beside it; look before it touches anything.
    if (!HasDatabaseHeaderOrIsEmpty(file_)) return fail(SQLITE_NOTADB, "file is not a database");
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // SQLite opens a write-protected file for reading only, without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is write-protected");
    sqlite3_busy_timeout(db_, 2000);

    // Checked before anything is written, so a damaged file is moved aside exactly as it was found.
    for (auto check : {&CheckIntegrity, &CheckSchema}) {
        if (std::optional<Failure> failure = check(db_)) return fail(failure->code, failure->reason);
    }

    // Each statement runs as its own transaction; in WAL mode with FULL sync its commit is on disk when it returns.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
    if ((rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT value FROM settings WHERE key = ?1"},
        {&set_, "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&has_, "SELECT 1 FROM settings WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM settings"},
        {&all_, "SELECT key, value FROM settings"},
    };
    for (const auto& [statement, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    }
    return std::nullopt;
}

// Reads every row into copy_ and closes the file again. Where the folder cannot be written SQLite reads a WAL file
// only while its companion files exist, or else as immutable.
std::optional<SqliteSettingsStore::Failure> SqliteSettingsStore::TryReadOnly() {
    if (!HasDatabaseHeaderOrIsEmpty(file_)) return Failure{SQLITE_NOTADB, "file is not a database"};
    std::optional<Failure> failure;
    for (const char* parameters : {"mode=ro", "immutable=1"}) {
        int rc = sqlite3_open_v2(FileUri(file_, parameters).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        failure = rc == SQLITE_OK ? std::nullopt : std::optional(Failure{rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)});
        if (!failure) failure = CheckIntegrity(db_);
        if (!failure) failure = CheckSchema(db_);
        sqlite3_stmt* rows = nullptr;
        if (!failure) {
            // A new, empty file has no table yet.
            rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &rows, nullptr);
            if (rc != SQLITE_OK && std::string_view(sqlite3_errmsg(db_)).starts_with("no such table")) {
                copy_.emplace();
            } else if (rc != SQLITE_OK) {
                failure = Failure{rc, sqlite3_errmsg(db_)};
            } else {
                std::map<std::string, int32_t> values;
                std::vector<Row> found = ReadRows(rows);
                LogUnreadable(file_, found);
                for (Row& row : found) {
                    if (row.value) values.emplace(std::move(row.key), *row.value);
                    else copyUnreadable_.insert(std::move(row.key));
                }
                copy_.emplace(std::move(values));
            }
        }
        sqlite3_finalize(rows);
        Close();
        if (!failure) return std::nullopt;
    }
    return failure;
}

// SQLite's own consistency check of every page.
std::optional<SqliteSettingsStore::Failure> SqliteSettingsStore::CheckIntegrity(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    std::optional<Failure> failure;
    if (rc != SQLITE_ROW) {
        failure = Failure{rc, sqlite3_errmsg(db)};
    } else {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::string_view(verdict) != "ok") failure = Failure{SQLITE_CORRUPT, FirstProblem(verdict)};
    }
    sqlite3_finalize(check);
    return failure;
}

// A missing settings table is a new file; one that is there must have exactly the columns this store writes.
std::optional<SqliteSettingsStore::Failure> SqliteSettingsStore::CheckSchema(sqlite3* db) {
    sqlite3_stmt* info = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &info, nullptr);
    if (rc != SQLITE_OK) return Failure{rc, sqlite3_errmsg(db)};
    bool matches = true;
    size_t count = 0;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
        const bool notNull = sqlite3_column_int(info, 3) != 0;
        const int primaryKey = sqlite3_column_int(info, 5);
        matches = matches && count < kSettingsColumns.size() && name && type &&
                  strcasecmp(name, kSettingsColumns[count].name) == 0 &&
                  strcasecmp(type, kSettingsColumns[count].type) == 0 &&
                  primaryKey == kSettingsColumns[count].primaryKey && (notNull || !kSettingsColumns[count].notNull);
        ++count;
    }
    std::optional<Failure> failure;
    if (rc != SQLITE_DONE)
        failure = Failure{rc, sqlite3_errmsg(db)};
    else if (count != 0 && (!matches || count != kSettingsColumns.size()))
        failure = Failure{SQLITE_CORRUPT, "table settings has other columns than key and value"};
    sqlite3_finalize(info);
    return failure;
}

void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** statement : {&get_, &set_, &has_, &deleteAll_, &all_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::CanWriteFile() const {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    return ::access(folder.c_str(), W_OK) == 0 && ::access(file_.c_str(), W_OK) == 0;
}

// The aside name keeps SQLite's companion naming (<aside>-wal, <aside>-shm), so the damaged file can be opened
// together with its log for recovery. Throws rather than lose a file it could not move.
std::filesystem::path SqliteSettingsStore::MoveAside() const {
    const std::string stem = file_.string() + ".damaged-" + UtcStamp();
    std::filesystem::path aside = stem;
    for (int n = 2; std::filesystem::exists(aside) || std::filesystem::exists(WithSuffix(aside, "-wal")); ++n)
        aside = stem + "-" + std::to_string(n);
    std::filesystem::rename(file_, aside);
    for (const char* companion : {"-wal", "-shm"}) {
        if (std::filesystem::exists(WithSuffix(file_, companion)))
            std::filesystem::rename(WithSuffix(file_, companion), WithSuffix(aside, companion));
    }
    return aside;
}

void SqliteSettingsStore::LogUnreadableRows() const {
    StatementUse use(all_);
    LogUnreadable(file_, ReadRows(all_));
}

void SqliteSettingsStore::LogWriteFailure(const std::string& what) const {
    Log::Error("Could not " + what + " in settings file '" + file_.string() + "': " + sqlite3_errmsg(db_));
}

int32_t SqliteSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    if (copy_) return copy_->GetInt(key, defaultValue);
    StatementUse use(get_);
    BindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return defaultValue;
    return ColumnInt32(get_, 0).value_or(defaultValue);
}

void SqliteSettingsStore::SetInt(const std::string& key, int32_t value) { SetInts({{key, value}}); }

void SqliteSettingsStore::SetInts(const Values& values) {
    if (copy_) {
        copy_->SetInts(values);
        for (const auto& [key, value] : values) copyUnreadable_.erase(key);
        return;
    }
    auto failed = [&] {
        std::string keys;
        for (const auto& [key, value] : values) keys += (keys.empty() ? "'" : ", '") + Printable(key) + "'";
        LogWriteFailure("store " + keys);
    };
    // One value is one statement, its own transaction; more are committed together or not at all.
    const bool batch = values.size() > 1;
    if (batch && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    for (const auto& [key, value] : values) {
        StatementUse use(set_);
        BindKey(set_, key);
        sqlite3_bind_int(set_, 2, value);
        if (sqlite3_step(set_) != SQLITE_DONE) {
            failed();
            if (batch) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return;
        }
    }
    if (batch && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failed();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    if (copy_) return copy_->HasKey(key) || copyUnreadable_.count(key) != 0;
    StatementUse use(has_);
    BindKey(has_, key);
    return sqlite3_step(has_) == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteAll() {
    if (copy_) {
        copy_->DeleteAll();
        copyUnreadable_.clear();
        return;
    }
    StatementUse use(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) LogWriteFailure("delete all settings");
}

std::map<std::string, int32_t> SqliteSettingsStore::All() const {
    if (copy_) return copy_->All();
    StatementUse use(all_);
    std::map<std::string, int32_t> values;
    for (Row& row : ReadRows(all_))
        if (row.value) values.emplace(std::move(row.key), *row.value);
    return values;
}

std::set<std::string> SqliteSettingsStore::UnreadableKeys() const {
    if (copy_) return copyUnreadable_;
    StatementUse use(all_);
    std::set<std::string> keys;
    for (Row& row : ReadRows(all_))
        if (!row.value) keys.insert(std::move(row.key));
    return keys;
}

}  // namespace engine
