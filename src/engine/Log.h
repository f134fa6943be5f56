#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Development log: lines go to stderr with their level unless a sink takes them.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);
    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Only lines at or above this level are written (the sink still sees every line).
    static void SetStderrLevel(LogLevel level);
};

// Text from outside (a file, a stored key) as a message may quote it: control characters and backslashes
// escaped (\n, \x1b), and cut after maxLength characters with "...".
std::string Printable(std::string_view text, size_t maxLength = 60);

// Collects log lines for the duration of a scope (tests).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
