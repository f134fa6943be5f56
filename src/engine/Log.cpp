/*
 * Sends each log line either to the installed sink or, filtered by level, to stderr. The sink and
 * the level are function statics, made on first use, so logging also works during static
 * initialisation. LogCapture swaps itself in as the sink and puts the previous one back, so nested
 * captures must end in reverse order.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& sink() {
    static Log::Sink instance;
    return instance;
}
LogLevel& stderrLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (sink()) {
        sink()(level, line);
        return;
    }
    if (level < stderrLevel()) return;
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

std::string Printable(std::string_view text, size_t maxLength) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // The limit counts input characters, not escaped output, and text of exactly maxLength
        // gets no dots.
        if (i == maxLength) return shown + "...";
        // Unsigned, so that bytes from 0x80 up do not turn negative and get escaped as control
        // characters.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

Log::Sink Log::SetSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void Log::SetStderrLevel(LogLevel level) { stderrLevel() = level; }

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // Compares whole lines; a partial match does not count.
    for (const Line& line : lines_)
        if (line.text == text) ++n;
    return n;
}

}  // namespace engine
