/*
 * Resolve takes either the one override or three base folders and derives each file path from
 * them. BaseFolder prefers its XDG variable and falls back to HomeFolder, which asks HOME first
 * and the user database second.
 */
#include "engine/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

// XDG variables count only when they hold an absolute path; anything else is ignored.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path HomeFolder() {
    if (std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME")) return *home;
    // The entry is null for a user id without a record. The returned path copies pw_dir, whose
    // storage a later getpwuid call may overwrite.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    throw std::runtime_error("Cannot find the home folder to keep the game's files in; pass --data-dir DIR");
}

std::filesystem::path BaseFolder(const char* variable, const char* underHome) {
    if (std::optional<std::filesystem::path> base = AbsoluteFromEnvironment(variable)) return *base;
    // With HOME=/home/a, ".cache" gives /home/a/.cache. The home folder is looked up only here, so
    // it may be missing when all three variables are usable.
    return HomeFolder() / underHome;
}

}  // namespace

DataPaths DataPaths::Resolve(std::optional<std::string> dataDir) {
    DataPaths paths;
    if (dataDir) {
        // Taken as given, with no "mealtide" below it; a relative folder stays relative.
        paths.dataDir = *dataDir;
        paths.stateDir = *dataDir;
        paths.cacheDir = *dataDir;
    } else {
        paths.dataDir = BaseFolder("XDG_DATA_HOME", ".local/share") / "mealtide";
        paths.stateDir = BaseFolder("XDG_STATE_HOME", ".local/state") / "mealtide";
        paths.cacheDir = BaseFolder("XDG_CACHE_HOME", ".cache") / "mealtide";
    }
    paths.settingsFile = paths.dataDir / "settings.sqlite3";
    paths.analyticsFile = paths.stateDir / "analytics.jsonl";
    paths.attemptFile = paths.dataDir / "attempt.json";
    paths.programCacheDir = paths.cacheDir / "programs";
    return paths;
}

}  // namespace engine
