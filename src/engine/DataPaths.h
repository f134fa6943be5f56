#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the player's files live. Resolving only names the paths; whoever writes a file creates its folder.
struct DataPaths {
    std::filesystem::path dataDir;        // kept across updates: progress
    std::filesystem::path stateDir;       // may be lost without harm: logs
    std::filesystem::path cacheDir;       // remade as needed: what speeds the next start
    std::filesystem::path settingsFile;   // dataDir/settings.sqlite3
    std::filesystem::path analyticsFile;  // stateDir/analytics.jsonl
    std::filesystem::path attemptFile;    // dataDir/attempt.json: the attempt in progress
    std::filesystem::path programCacheDir;  // cacheDir/programs: the GL programs linked last run

    // With dataDir (--data-dir) all three folders are that folder. Otherwise the XDG base folders: $XDG_DATA_HOME,
    // $XDG_STATE_HOME and $XDG_CACHE_HOME when set to an absolute path, else ~/.local/share, ~/.local/state and
    // ~/.cache, each with "mealtide" below. Throws std::runtime_error when there is no override and no home folder can be found.
    static DataPaths Resolve(std::optional<std::string> dataDir);
};

}  // namespace engine
