#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardTap.h"

// The attempt in progress as the next start finds it.
struct SavedAttempt {
    int level = 0;       // the stored level number it was played at
    int file = 0;        // the element of the level list it plays (drawn where the level is past the last)
    uint64_t fileCheck = 0;  // FingerprintOf that level's text: a changed file does not replay
    std::string random;  // the random numbers' state as the attempt began
    std::vector<BoardTap> taps;
    bool operator==(const SavedAttempt&) const = default;
};

// A number that tells level texts apart (FNV-1a), the same on every build.
uint64_t FingerprintOf(std::string_view text);

// The file beside the settings that keeps the attempt in progress from one run of the game to the
// next, written again at every tap that releases a customer and removed when the attempt ends. A
// file that cannot be written or read costs only the resume: each fault is one log line.
class AttemptFile {
public:
    // written: told after each change of the file (the browser copies it out to lasting storage).
    explicit AttemptFile(std::filesystem::path path, std::function<void()> written = {})
        : path_(std::move(path)), written_(std::move(written)) {}

    // None when there is no file; one that does not read is removed.
    std::optional<SavedAttempt> Load() const;
    void Save(const SavedAttempt& attempt) const;
    void Clear() const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::function<void()> written_;
};
