#pragma once
#include <functional>
#include <memory>

#include "engine/SettingsStore.h"

namespace platform {

// The browser's lasting storage: a folder of the in-memory file system mirrored to the page's
// IndexedDB. Files written there survive a reload and a closed tab once Flush has copied them.
class BrowserStorage {
public:
    static constexpr const char* kFolder = "/mealtide-data";

    // Mounts the folder, fills it from IndexedDB, then calls ready (from the browser's event loop).
    static void Open(std::function<void()> ready);
    // False once IndexedDB could not give the folder back (private mode, a damaged database): the
    // folder then lasts until the page closes, and what IndexedDB holds is left as it was.
    static bool Lasting();
    // Called when IndexedDB refuses a copy for want of room: from then on the folder lasts only
    // until the page closes, as when it could not be read.
    static void OnRefused(std::function<void()> refused);
    // Copies the folder to IndexedDB in the background; a copy still running is followed by one more.
    static void Flush();
    // True until the last copy asked for has reached IndexedDB.
    static bool Saving();
};

// A settings store that flushes the browser's storage after every change, so that a change is kept
// as soon as it returns, as on the desktop.
class FlushingSettingsStore final : public engine::SettingsStore {
public:
    explicit FlushingSettingsStore(std::unique_ptr<engine::SettingsStore> inner) : inner_(std::move(inner)) {}
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override { return inner_->GetInt(key, defaultValue); }
    void SetInt(const std::string& key, int32_t value) override {
        inner_->SetInt(key, value);
        BrowserStorage::Flush();
    }
    void SetInts(const Values& values) override {
        inner_->SetInts(values);
        BrowserStorage::Flush();
    }
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    void DeleteAll() override {
        inner_->DeleteAll();
        BrowserStorage::Flush();
    }
    std::map<std::string, int32_t> All() const override { return inner_->All(); }
    std::set<std::string> UnreadableKeys() const override { return inner_->UnreadableKeys(); }
    bool Saving() const override { return BrowserStorage::Saving(); }
    engine::SettingsHealth Health() const override {
        engine::SettingsHealth health = inner_->Health();
        if (health.cannotSave.empty() && !BrowserStorage::Lasting()) health.cannotSave = "this browser keeps nothing";
        return health;
    }

private:
    std::unique_ptr<engine::SettingsStore> inner_;
};

}  // namespace platform
