#pragma once
#include <filesystem>
#include <optional>

#include "engine/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's stored settings in one SQLite file. Every SetInt is its own committed, synced transaction,
// so a change that returned survives the process being killed. A damaged file is moved aside (kept, never
// deleted) and play goes on with an empty store at the same path.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Creates missing parent folders. Throws std::runtime_error only when no usable database can be had at
    // file at all (the folder cannot be written, the file is held by another process, a move aside failed).
    explicit SqliteSettingsStore(std::filesystem::path file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // A row that does not hold a 32-bit integer (written by hand or by another program) reads as defaultValue.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    // A write that fails (disk full, file gone read-only) logs an error naming the key and the file.
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteAll() override;
    // Rows that do not hold a 32-bit integer are left out.
    std::map<std::string, int32_t> All() const override;

    const std::filesystem::path& file() const { return file_; }

private:
    struct Failure {
        int code;
        std::string reason;
    };
    std::optional<Failure> TryOpen();
    static std::optional<Failure> CheckIntegrity(sqlite3* db);
    static std::optional<Failure> CheckSchema(sqlite3* db);
    void Close();
    std::filesystem::path MoveAside() const;
    void LogWriteFailure(const std::string& what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    // Prepared once, kept for the life of the store.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

}  // namespace engine
