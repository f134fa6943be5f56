#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Persistent 32-bit integers by text key. The real store is SqliteSettingsStore; the in-memory
// one serves unit tests and the simulator's fresh runs.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    // Returns only once the value is stored for good.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteAll() = 0;
    virtual std::map<std::string, int32_t> All() const = 0;
};

class MemorySettingsStore final : public SettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    void SetInt(const std::string& key, int32_t value) override { values_[key] = value; }
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void DeleteAll() override { values_.clear(); }
    std::map<std::string, int32_t> All() const override { return values_; }

private:
    std::map<std::string, int32_t> values_;
};

}  // namespace engine
