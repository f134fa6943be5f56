#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What opening the store found that the player should be told about.
struct SettingsHealth {
    std::filesystem::path movedAsideTo;  // set: the file was damaged, moved here, and play started empty
    // Set: why changes are not being saved just now. They are kept in memory (and saved at a later
    // change once saving works again), or last until the game closes.
    std::string cannotSave;
};

// Persistent 32-bit integers by text key. The real store is SqliteSettingsStore; the in-memory
// one serves unit tests and the simulator's fresh runs.
class SettingsStore {
public:
    using Values = std::vector<std::pair<std::string, int32_t>>;

    virtual ~SettingsStore() = default;
    // A key whose stored value is not a 32-bit integer reads as defaultValue (see UnreadableKeys).
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    // Returns only once the value is stored for good.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    // All of them or none: a crash never keeps one without the others.
    virtual void SetInts(const Values& values) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteAll() = 0;
    // The readable values only.
    virtual std::map<std::string, int32_t> All() const = 0;
    // Keys whose stored value is not a 32-bit integer (written by hand or by another program). They
    // read as the default and keep their stored value until a new one is set.
    virtual std::set<std::string> UnreadableKeys() const = 0;
    virtual SettingsHealth Health() const { return {}; }
    // True while a change has returned but is not yet kept for good (the browser copies its store
    // in the background).
    virtual bool Saving() const { return false; }
};

class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(std::map<std::string, int32_t> values) : values_(std::move(values)) {}

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
    void SetInts(const Values& values) override {
        for (const auto& [key, value] : values) values_[key] = value;
    }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteAll() override { values_.clear(); }
    std::map<std::string, int32_t> All() const override { return values_; }
    std::set<std::string> UnreadableKeys() const override { return {}; }

private:
    std::map<std::string, int32_t> values_;
};

}  // namespace engine
