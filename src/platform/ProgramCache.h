#pragma once
#include "platform/Gl.h"

#include <filesystem>
#include <string>

namespace platform {

// Linked programs kept on disk between runs, where the driver can hand them out: a returning
// player's first frames then wait on no shader compiler (on the software renderer a program from
// its binary is ready in a tenth of the time). One file per program, named by a hash of the
// driver and both sources, so a new driver or a changed shader simply misses; a file the driver
// no longer takes is built again and replaced. The files may be lost without harm.
//
// The window makes one for its folder and it serves every program built while it lives.
class ProgramCache {
public:
    explicit ProgramCache(std::filesystem::path folder);
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The cache of the window open now, or null (none asked for, or a driver that keeps no binaries).
    static ProgramCache* Current();

    // A program linked from the kept binary of these sources, or 0 when there is none that loads.
    GLuint Load(const std::string& vertexSource, const std::string& fragmentSource) const;
    // Keeps the linked program for the next run; a folder that cannot be written keeps nothing.
    void Store(GLuint program, const std::string& vertexSource, const std::string& fragmentSource) const;

private:
    std::filesystem::path FileFor(const std::string& vertexSource, const std::string& fragmentSource) const;

    std::filesystem::path folder_;
    std::string driver_;  // the renderer and version strings, part of every file's name
};

}  // namespace platform
