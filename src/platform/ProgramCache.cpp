/*
 * Saves the driver's binary of a linked program to a file and hands it back to the driver on a
 * later run. Load and Store meet at the same file because both get its name from FileFor, which
 * hashes driver_ and the two sources. The constructor queries GL, so a context must be current by
 * then. Each file is the binary's format as a raw GLenum, followed by the driver's bytes.
 */
#include "platform/ProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/WholeFile.h"

namespace platform {
namespace {

ProgramCache* current = nullptr;

// A program's binary is some kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

uint64_t Fnv1a(uint64_t hash, const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return (hash ^ 0xff) * 0x100000001b3ull;  // ends each part, so "ab"+"c" differs from "a"+"bc"
}

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {
#ifndef __EMSCRIPTEN__  // WebGL hands out no program binaries
    // Stays 0 where the driver lacks the query, so the cache is then never published through
    // Current().
    GLint formats = 0;
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats > 0 && !folder_.empty()) current = this;
#endif
    driver_ = GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
}

ProgramCache::~ProgramCache() {
    // A cache built later may have taken over the pointer, and the end of an older one must not
    // unset it.
    if (current == this) current = nullptr;
}

ProgramCache* ProgramCache::Current() { return current; }

std::filesystem::path ProgramCache::FileFor(const std::string& vertexSource, const std::string& fragmentSource) const {
    const uint64_t hash = Fnv1a(Fnv1a(Fnv1a(0xcbf29ce484222325ull, driver_), vertexSource), fragmentSource);
    char name[32];
    // Sixteen hex digits, ".bin" and the terminator take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return folder_ / name;
}

GLuint ProgramCache::Load(const std::string& vertexSource, const std::string& fragmentSource) const {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    std::string file;
    try {
        file = engine::ReadWholeFile(FileFor(vertexSource, fragmentSource), kMaxFileBytes);
    } catch (const std::exception&) {
        return 0;  // none kept yet (or unreadable): built from source
    }
    GLenum format = 0;
    // Four bytes or fewer leave no binary after the format; the check also keeps the memcpy within
    // the file.
    if (file.size() <= sizeof format) return 0;
    std::memcpy(&format, file.data(), sizeof format);
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, file.data() + sizeof format, static_cast<GLsizei>(file.size() - sizeof format));
    GLint ok = GL_FALSE;
    // The driver may refuse a binary, after an update for instance; the link status tells, and 0
    // sends the caller back to the sources.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    while (glGetError() != GL_NO_ERROR) {}  // a refused format leaves an error behind
    if (ok) return program;
    glDeleteProgram(program);
    return 0;
#endif
}

void ProgramCache::Store(GLuint program, const std::string& vertexSource, const std::string& fragmentSource) const {
#ifndef __EMSCRIPTEN__
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    GLenum format = 0;
    std::vector<char> binary(static_cast<size_t>(length));
    // length goes in as the buffer's size and comes back as the bytes written, so only that many
    // are appended below.
    glGetProgramBinary(program, length, &length, &format, binary.data());
    std::string file(reinterpret_cast<const char*>(&format), sizeof format);
    file.append(binary.data(), static_cast<size_t>(length));
    try {
        std::filesystem::create_directories(folder_);
        engine::ReplaceWholeFile(FileFor(vertexSource, fragmentSource), file);
    } catch (const std::exception& error) {
        // A full disk or a read-only folder: the program is only built again next time.
        engine::Log::Info(std::string("program not kept: ") + error.what());
    }
#else
    (void)program, (void)vertexSource, (void)fragmentSource;
#endif
}

}  // namespace platform
