#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/FileLock.h"
#include "engine/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store is open in another copy of the game (or held by another program): two copies on one
// store would each write over the other's progress.
class SettingsInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's stored settings in one SQLite file. Every SetInt (and every SetInts batch) is its own
// committed, synced transaction, so a change that returned survives the process being killed.
// One game per store: a lock file beside it ("<file>.lock") is held for the store's life. A damaged
// file is moved aside (kept, never deleted) and play goes on with an empty store at the same path. A
// healthy file that cannot be written (a read-only folder) is read once and played on in memory:
// nothing is saved.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Creates missing parent folders. Throws SettingsInUseError when another copy holds the store, and
    // std::runtime_error only when no usable database can be had at all (the folder cannot be written and
    // holds no file, a move aside failed, a damaged file in a read-only folder).
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    // A write that fails (disk full, file gone read-only) logs an error naming the key and the file.
    void SetInt(const std::string& key, int32_t value) override;
    void SetInts(const Values& values) override;
    bool HasKey(const std::string& key) const override;
    void DeleteAll() override;
    std::map<std::string, int32_t> All() const override;
    std::set<std::string> UnreadableKeys() const override;
    SettingsHealth Health() const override { return health_; }

    const std::filesystem::path& file() const { return file_; }

private:
    struct Failure {
        int code;
        std::string reason;
    };
    std::optional<Failure> TryOpen();
    std::optional<Failure> TryReadOnly();
    static std::optional<Failure> CheckIntegrity(sqlite3* db);
    static std::optional<Failure> CheckSchema(sqlite3* db);
    void Close();
    bool CanWriteFile() const;
    std::filesystem::path MoveAside() const;
    void LogUnreadableRows() const;
    void LogWriteFailure(const std::string& what) const;

    std::filesystem::path file_;
    std::unique_ptr<FileLock> lock_;
    SettingsHealth health_;
    sqlite3* db_ = nullptr;
    // Prepared once, kept for the life of the store.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    // Read-only: the file's values as read at opening, changed in memory from then on.
    std::optional<MemorySettingsStore> copy_;
    std::set<std::string> copyUnreadable_;
};

}  // namespace engine
