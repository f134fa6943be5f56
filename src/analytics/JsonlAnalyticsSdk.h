#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "analytics/AnalyticsSdk.h"
#include "analytics/NextFrameReadiness.h"

// The desktop's analytics service: one JSON line per level notification, appended to a file
// ({"time": ISO-8601 UTC, "event": "level_started" | "level_completed" | "level_failed" | "undo_used" | "hint_used", "level": N}).
// Ready on the frame after Initialize. A line that cannot be written is reported in the log; play
// goes on. The log is the game's own plain file: a link or a pipe in its place is not written. Once a
// line would take it past kMaxFileBytes it becomes "<file>.1" (replacing the one before) and a new
// file starts.
class JsonlAnalyticsSdk final : public AnalyticsSdk {
public:
    static constexpr uintmax_t kMaxFileBytes = 1024 * 1024;

    explicit JsonlAnalyticsSdk(std::filesystem::path file) : file_(std::move(file)) {}

    void SetReadyListener(std::function<void()> listener) override { readiness_.SetListener(std::move(listener)); }
    void Initialize() override { readiness_.Initialize(); }
    void Poll() override { readiness_.Poll(); }
    void NotifyLevelStarted(int64_t level) override { Append("level_started", level); }
    void NotifyLevelCompleted(int64_t level) override { Append("level_completed", level); }
    void NotifyLevelFailed(int64_t level) override { Append("level_failed", level); }
    void NotifyUndoUsed(int64_t level) override { Append("undo_used", level); }
    void NotifyHintUsed(int64_t level) override { Append("hint_used", level); }

    const std::filesystem::path& file() const { return file_; }

private:
    // Opens, writes and closes per line: every line is on disk when the call returns, and a folder
    // removed while the game runs is made again.
    void Append(const std::string& event, int64_t level);
    // Empty when the line was written, else why not.
    std::string TryAppend(const std::string& line) const;

    std::filesystem::path file_;
    NextFrameReadiness readiness_;
};
