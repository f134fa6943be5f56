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
#include <sys/stat.h>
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

bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// A file of the store's own must be a plain file or absent: a pipe would block whoever opens it, a
// link would send the game's writes to some other file.
std::optional<std::string> NotAPlainFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(file.filename().string() + ": " + std::strerror(errno));
    const std::string name = file.filename().string();
    if (S_ISLNK(status.st_mode)) return name + " is a symbolic link, which the game does not follow";
    if (S_ISDIR(status.st_mode)) return name + " is a directory, not a file";
    if (!S_ISREG(status.st_mode)) return name + " is a pipe or device, not a file";
    return std::nullopt;
}

// Takes the rows of a "SELECT key, value" statement into memory, logging each unreadable one.
void KeepRows(const std::filesystem::path& file, sqlite3_stmt* statement, MemorySettingsStore& values,
              std::set<std::string>& unreadable) {
    std::vector<Row> rows = ReadRows(statement);
    LogUnreadable(file, rows);
    for (Row& row : rows) {
        if (row.value) values.SetInt(row.key, *row.value);
        else unreadable.insert(std::move(row.key));
    }
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) { Open(); }

void SqliteSettingsStore::Open() {
    std::error_code folderError;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), folderError);
    if (folderError) return CannotSave("its folder cannot be made: " + folderError.message(), /*mayRetry=*/false);
    if (std::optional<std::string> odd = OddOwnFile()) {
        // Only the file itself is read, as it stands, and only when it is a plain file.
        if (!NotAPlainFile(file_)) TryReadOnly(/*ownFilesInPlace=*/false);
        return CannotSave(*odd, /*mayRetry=*/false);
    }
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
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &rows, nullptr) == SQLITE_OK)
            KeepRows(file_, rows, values_, unreadable_);
        sqlite3_finalize(rows);
        return;
    }
    // A file held by another running program is healthy: never move it aside.
    if (failure->code == SQLITE_BUSY || failure->code == SQLITE_LOCKED)
        throw SettingsInUseError("Settings file '" + file_.string() + "' is in use by another program: " +
                                 failure->reason);
    if (!IsDamage(failure->code)) {
        // A full disk, an I/O error, a write-protected file: what is there is still the player's progress.
        std::error_code ignored;
        if (!std::filesystem::exists(file_, ignored)) return CannotSave(failure->reason, /*mayRetry=*/true);
        if (std::optional<Failure> readFailure = TryReadOnly(/*ownFilesInPlace=*/true))
            return CannotSave(failure->reason + "; nor can it be read: " + readFailure->reason, /*mayRetry=*/false);
        return CannotSave(failure->reason, mayRetry_);
    }
    if (!CanWriteFile())
        return CannotSave("it is damaged (" + failure->reason + ") and its folder cannot be written", /*mayRetry=*/false);
    std::error_code moveError;
    const std::filesystem::path aside = MoveAside(moveError);
    if (moveError)
        return CannotSave("it is damaged (" + failure->reason + ") and cannot be moved aside: " + moveError.message(),
                          /*mayRetry=*/false);
    health_.movedAsideTo = aside;
    Log::Error("Settings file '" + file_.string() + "' is damaged (" + failure->reason + "); moved it to '" +
               aside.string() + "' and started with empty settings");
    if ((failure = TryOpen())) CannotSave(failure->reason, /*mayRetry=*/true);
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

std::optional<std::string> SqliteSettingsStore::OddOwnFile() const {
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        if (std::optional<std::string> odd = NotAPlainFile(WithSuffix(file_, suffix))) return odd;
    }
    return std::nullopt;
}

std::optional<SqliteSettingsStore::Failure> SqliteSettingsStore::TryOpen() {
    auto fail = [this](int code, std::string reason) {
        Close();
        return std::optional<Failure>(Failure{code & 0xff, std::move(reason)});
    };
    if (std::optional<std::string> odd = OddOwnFile()) return fail(SQLITE_CANTOPEN, *odd);
    // Opening a file that is not a database can make SQLite drop the log beside it; look before it touches anything.
    if (!HasDatabaseHeaderOrIsEmpty(file_)) return fail(SQLITE_NOTADB, "file is not a database");
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // SQLite opens a write-protected file for reading only, without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is write-protected");
    sqlite3_busy_timeout(db_, 2000);

    // Checked before anything is written, so a damaged file is moved aside exactly as it was found.
    for (auto check : {&CheckIntegrity, &CheckSchema}) {
        if (std::optional<Failure> failure = check(db_)) return fail(failure->code, failure->reason);
    }

    // Each save is one transaction; in WAL mode with FULL sync its commit is on disk when it returns.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
    if ((rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    return std::nullopt;
}

// Reads every row into memory and closes the file again. Where the folder cannot be written SQLite reads a WAL
// file only while its companion files exist, or else as immutable; with ownFilesInPlace false only the latter,
// which touches no companion file.
std::optional<SqliteSettingsStore::Failure> SqliteSettingsStore::TryReadOnly(bool ownFilesInPlace) {
    if (!HasDatabaseHeaderOrIsEmpty(file_)) return Failure{SQLITE_NOTADB, "file is not a database"};
    std::optional<Failure> failure;
    for (const char* parameters : {"mode=ro", "immutable=1"}) {
        if (!ownFilesInPlace && std::string_view(parameters) == "mode=ro") continue;
        int rc = sqlite3_open_v2(FileUri(file_, parameters).c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        failure = rc == SQLITE_OK ? std::nullopt : std::optional(Failure{rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)});
        if (!failure) failure = CheckIntegrity(db_);
        if (!failure) failure = CheckSchema(db_);
        sqlite3_stmt* rows = nullptr;
        if (!failure) {
            rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &rows, nullptr);
            // A new, empty file has no table yet.
            if (rc == SQLITE_OK) KeepRows(file_, rows, values_, unreadable_);
            else if (!std::string_view(sqlite3_errmsg(db_)).starts_with("no such table")) failure = Failure{rc, sqlite3_errmsg(db_)};
        }
        sqlite3_finalize(rows);
        Close();
        if (!failure) {
            // Read as immutable, the file's log of recent changes was not looked at: saving over it could take the
            // progress backwards, unless that log holds nothing.
            std::error_code noLog;
            mayRetry_ = std::string_view(parameters) == "mode=ro" || std::filesystem::file_size(WithSuffix(file_, "-wal"), noLog) == 0 || noLog;
            return std::nullopt;
        }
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
    sqlite3_finalize(set_);
    set_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::CanWriteFile() const {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    return ::access(folder.c_str(), W_OK) == 0 && ::access(file_.c_str(), W_OK) == 0;
}

// The aside name keeps SQLite's companion naming (<aside>-wal, <aside>-shm), so the damaged file can be opened
// together with its log for recovery.
std::filesystem::path SqliteSettingsStore::MoveAside(std::error_code& error) const {
    const std::string stem = file_.string() + ".damaged-" + UtcStamp();
    std::filesystem::path aside = stem;
    for (int n = 2; std::filesystem::exists(aside, error) || std::filesystem::exists(WithSuffix(aside, "-wal"), error); ++n)
        aside = stem + "-" + std::to_string(n);
    std::filesystem::rename(file_, aside, error);
    for (const char* companion : {"-wal", "-shm"}) {
        if (!error && std::filesystem::exists(WithSuffix(file_, companion), error))
            std::filesystem::rename(WithSuffix(file_, companion), WithSuffix(aside, companion), error);
    }
    return aside;
}

void SqliteSettingsStore::CannotSave(std::string reason, bool mayRetry) {
    mayRetry_ = mayRetry;
    health_.cannotSave = std::move(reason);
    Log::Warning("Settings file '" + file_.string() + "' cannot be saved (" + health_.cannotSave + "): play goes on in memory" +
                 (mayRetry_ ? ", and saving is tried again at every change" : " until the game closes"));
}

std::optional<std::string> SqliteSettingsStore::TrySave() {
    if (!mayRetry_) return health_.cannotSave;
    if (!db_) {
        if (std::optional<Failure> failure = TryOpen()) return failure->reason;
    }
    auto failed = [this] {
        std::string reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Close();  // opened afresh at the next try: after an I/O error the connection is not to be trusted
        return reason;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    if (deleteAllUnsaved_ && sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    for (const std::string& key : unsaved_) {
        int rc;
        {
            StatementUse use(set_);
            BindKey(set_, key);
            sqlite3_bind_int(set_, 2, values_.GetInt(key));
            rc = sqlite3_step(set_);
        }
        if (rc != SQLITE_DONE) return failed();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    unsaved_.clear();
    deleteAllUnsaved_ = false;
    return std::nullopt;
}

void SqliteSettingsStore::Save(const std::string& what) {
    if (std::optional<std::string> reason = TrySave()) {
        if (*reason != health_.cannotSave)
            Log::Error("Could not " + what + " in settings file '" + file_.string() + "' (" + *reason +
                       "): play goes on in memory, and saving is tried again at every change");
        health_.cannotSave = *reason;
    } else if (!health_.cannotSave.empty()) {
        Log::Info("Settings file '" + file_.string() + "' is saved again");
        health_.cannotSave.clear();
    }
}

int32_t SqliteSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

void SqliteSettingsStore::SetInt(const std::string& key, int32_t value) { SetInts({{key, value}}); }

void SqliteSettingsStore::SetInts(const Values& values) {
    std::string keys;
    for (const auto& [key, value] : values) {
        values_.SetInt(key, value);
        unreadable_.erase(key);
        unsaved_.insert(key);
        keys += (keys.empty() ? "'" : ", '") + Printable(key) + "'";
    }
    Save("store " + keys);
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    return values_.HasKey(key) || unreadable_.count(key) != 0;
}

void SqliteSettingsStore::DeleteAll() {
    values_.DeleteAll();
    unreadable_.clear();
    unsaved_.clear();
    deleteAllUnsaved_ = true;
    Save("delete all settings");
}

std::map<std::string, int32_t> SqliteSettingsStore::All() const { return values_.All(); }

std::set<std::string> SqliteSettingsStore::UnreadableKeys() const { return unreadable_; }

}  // namespace engine
