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
// One game per store: a lock file beside it ("<file>.lock") is held for the store's life.
// The values are read once at opening and served from memory from then on, so play goes on whatever
// the disk does. Only a file SQLite finds corrupt or not a database is moved aside (kept, never
// deleted), and play goes on with an empty store at the same path. Any other fault (a full disk, an
// I/O error, a write-protected file or folder, a directory, pipe or link in the place of one of the
// store's files) leaves every file as it is: the changes are kept in memory and saved together at the
// next change that finds saving working again (Health().cannotSave says why not, meanwhile). What is
// saved is always the newest state whole, never part of one.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Creates missing parent folders. Throws SettingsInUseError when another copy holds the store;
    // every other fault is reported in the log and by Health().
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    // A save that fails (disk full, file gone read-only) logs an error naming the keys and the file,
    // once until saving works again.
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
    void Open();
    std::optional<Failure> TryOpen();
    std::optional<Failure> TryReadOnly(bool ownFilesInPlace);
    static std::optional<Failure> CheckIntegrity(sqlite3* db);
    static std::optional<Failure> CheckSchema(sqlite3* db);
    std::optional<std::string> OddOwnFile() const;
    void Close();
    bool CanWriteFile() const;
    std::filesystem::path MoveAside(std::error_code& error) const;
    // Saves every unsaved change in one transaction; `what` names them for the log.
    void Save(const std::string& what);
    // Nothing when saved, else why not.
    std::optional<std::string> TrySave();
    // Plays on in memory from here, saving again at every change when mayRetry.
    void CannotSave(std::string reason, bool mayRetry);

    std::filesystem::path file_;
    std::unique_ptr<FileLock> lock_;
    SettingsHealth health_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;  // prepared once per opening
    // The values as read at opening, changed in memory at once on every change.
    MemorySettingsStore values_;
    std::set<std::string> unreadable_;
    // Changed since the last save that went through: saved together at the next one.
    std::set<std::string> unsaved_;
    bool deleteAllUnsaved_ = false;
    // False where the file could only be read in a way that may miss its newest changes: saving the
    // session's state over it could then take the stored progress backwards.
    bool mayRetry_ = true;
};

}  // namespace engine
