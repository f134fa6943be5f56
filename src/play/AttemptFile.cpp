/*
 * Keeps one attempt on disk as a single JSON object. Save writes the whole file anew, Load turns
 * it back into a SavedAttempt and Clear deletes it. Save and Clear tell the written_ callback once
 * the file has changed. LevelController compares the stored file_check with a fresh FingerprintOf
 * before it replays the taps.
 */
#include "play/AttemptFile.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"
#include "engine/WholeFile.h"

namespace {
// A random state is some 7 KB and a tap a dozen bytes: more is no attempt of this game.
constexpr std::uintmax_t kMaxBytes = 256 * 1024;
}  // namespace

uint64_t FingerprintOf(std::string_view text) {
    // The unsigned cast matters: where char is signed, a byte such as 0xE9 would sign-extend and
    // flip the hash's upper bits too. Empty text gives the start value itself.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

std::optional<SavedAttempt> AttemptFile::Load() const {
    std::error_code missing;
    // Does not follow a link, so a link fails the regular file test below. With the error code it
    // does not throw; a status that cannot be had counts as no file.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path_, missing);
    if (!std::filesystem::exists(status)) return std::nullopt;
    // The game's own file: a pipe would hold the start up, a link would read someone else's file.
    if (!std::filesystem::is_regular_file(status)) {
        engine::Log::Warning("The stored attempt " + path_.string() + " is not a plain file; it is left as it is and the level starts afresh");
        return std::nullopt;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(engine::ReadWholeFile(path_, kMaxBytes));
        SavedAttempt attempt;
        attempt.level = json.at("level").get<int>();
        attempt.file = json.at("file").get<int>();
        attempt.fileCheck = json.at("file_check").get<uint64_t>();
        attempt.random = json.at("random").get<std::string>();
        // Each tap is a pair: [120, 7] is frame 120, cell 7. A missing element makes at() throw,
        // which drops the whole attempt.
        for (const auto& tap : json.at("taps")) attempt.taps.push_back({tap.at(0).get<uint64_t>(), tap.at(1).get<int>()});
        return attempt;
    } catch (const std::exception& error) {
        engine::Log::Warning("The stored attempt " + path_.string() + " does not read (" + error.what() + "); it is dropped");
        Clear();
        return std::nullopt;
    }
}

void AttemptFile::Save(const SavedAttempt& attempt) const {
    nlohmann::json taps = nlohmann::json::array();
    for (const BoardTap& tap : attempt.taps) taps.push_back({tap.frame, tap.cell});
    const nlohmann::ordered_json json{{"level", attempt.level}, {"file", attempt.file}, {"file_check", attempt.fileCheck}, {"random", attempt.random}, {"taps", taps}};
    try {
        std::error_code ignored;
        std::filesystem::create_directories(path_.parent_path(), ignored);
        engine::ReplaceWholeFile(path_, json.dump() + "\n");
        if (written_) written_();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The attempt in progress is not kept: ") + error.what());
    }
}

void AttemptFile::Clear() const {
    std::error_code error;
    const bool removed = std::filesystem::remove(path_, error);
    // A file that was not there gives false and no error, so clearing twice neither calls written_
    // nor logs.
    if (removed && written_) written_();
    if (error) engine::Log::Warning("The stored attempt " + path_.string() + " cannot be removed: " + error.message());
}
