#pragma once
#include <filesystem>

namespace engine {

// Where the game's shipped files (levels, fonts) are. They are found beside the program at run time,
// never at a path built into it, so an installed or moved game finds its own files:
//   <program folder>/../share/mealtide   an installed game (bin/mealtide, share/mealtide/)
//   <program folder>/assets              the build tree, where the build links the source tree's assets
// The first that holds a levels folder wins.
struct AssetPaths {
    std::filesystem::path root;    // the folder found
    std::filesystem::path levels;  // root/levels: ChessData_<n>.json
    std::filesystem::path fonts;   // root/fonts

    // Throws std::runtime_error naming every folder looked in when none holds the levels.
    static AssetPaths Find(const std::filesystem::path& program);
    // Find for the running program's own file.
    static AssetPaths ForRunningProgram();
    // The running program's own file, symbolic links resolved.
    static std::filesystem::path RunningProgram();
};

}  // namespace engine
