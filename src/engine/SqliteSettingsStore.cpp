#include "engine/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <strings.h>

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
    std::optional<Failure> failure = TryOpen();
    if (!failure) return;
    // A file held by another running copy of the game is healthy: never move it aside.
    if (failure->code == SQLITE_BUSY || failure->code == SQLITE_LOCKED)
        throw std::runtime_error("Settings file '" + file_.string() + "' is in use by another program: " +
                                 failure->reason);
    std::error_code ignored;
    if (!std::filesystem::exists(file_, ignored))
        throw std::runtime_error("Cannot create settings file '" + file_.string() + "': " + failure->reason);

    const std::filesystem::path aside = MoveAside();
    Log::Error("Settings file '" + file_.string() + "' is damaged (" + failure->reason + "); moved it to '" +
               aside.string() + "' and started with empty settings");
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

void SqliteSettingsStore::LogWriteFailure(const std::string& what) const {
    Log::Error("Could not " + what + " in settings file '" + file_.string() + "': " + sqlite3_errmsg(db_));
}

int32_t SqliteSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    StatementUse use(get_);
    BindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return defaultValue;
    return ColumnInt32(get_, 0).value_or(defaultValue);
}

void SqliteSettingsStore::SetInt(const std::string& key, int32_t value) {
    StatementUse use(set_);
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, value);
    if (sqlite3_step(set_) != SQLITE_DONE) LogWriteFailure("store '" + key + "'");
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    StatementUse use(has_);
    BindKey(has_, key);
    return sqlite3_step(has_) == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteAll() {
    StatementUse use(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) LogWriteFailure("delete all settings");
}

std::map<std::string, int32_t> SqliteSettingsStore::All() const {
    StatementUse use(all_);
    std::map<std::string, int32_t> values;
    while (sqlite3_step(all_) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
        const int length = sqlite3_column_bytes(all_, 0);
        if (std::optional<int32_t> value = ColumnInt32(all_, 1); key && value)
            values.emplace(std::string(key, static_cast<size_t>(length)), *value);
    }
    return values;
}

}  // namespace engine
