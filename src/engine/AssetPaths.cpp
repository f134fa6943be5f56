/*
 * Locates the levels and fonts folders from the executable's own path, taking the first of two
 * candidates that has a levels folder. The fonts folder is not tested for.
 */
#include "engine/AssetPaths.h"

#include <stdexcept>
#include <string>

namespace engine {

AssetPaths AssetPaths::Find(const std::filesystem::path& program) {
    const std::filesystem::path folder = program.parent_path();
    // For /opt/g/bin/mealtide these are /opt/g/share/mealtide, with the ".." folded away as text,
    // and /opt/g/bin/assets.
    const std::filesystem::path candidates[] = {
        (folder / ".." / "share" / "mealtide").lexically_normal(),
        folder / "assets",
    };
    for (const std::filesystem::path& candidate : candidates) {
        // With an error code, a missing or unreadable folder gives false instead of throwing, so
        // the next candidate still gets its turn.
        std::error_code ignored;
        if (std::filesystem::is_directory(candidate / "levels", ignored))
            return AssetPaths{.root = candidate, .levels = candidate / "levels", .fonts = candidate / "fonts"};
    }
    throw std::runtime_error("cannot find the game's levels and fonts: no levels folder in " + candidates[0].string() +
                             " or " + candidates[1].string());
}

AssetPaths AssetPaths::ForRunningProgram() { return Find(RunningProgram()); }

std::filesystem::path AssetPaths::RunningProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("cannot find the running program's file: " + error.message());
    return program;
}

}  // namespace engine
