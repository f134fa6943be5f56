/*
 * Turns each level notification into one JSON line and appends it to the log file. Append builds
 * the line and hands it to TryAppend, which makes the folder, checks what stands at the path,
 * moves a full log aside, then opens, writes and closes. The reason for a failure travels back as
 * text, so a lost line ends as an error in the game's log.
 */
#include "analytics/JsonlAnalyticsSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"

namespace {

// Wall-clock time in UTC, to the millisecond: 2024-05-01T12:34:56.789Z.
std::string NowIso8601() {
    const auto now = std::chrono::system_clock::now();
    // The remainder of 1000 is the part within the second; strftime has no field for it, so it is
    // added after the text.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

void JsonlAnalyticsSdk::Append(const std::string& event, int64_t level) {
    const std::string line = nlohmann::ordered_json{{"time", NowIso8601()}, {"event", event}, {"level", level}}.dump() + "\n";
    if (const std::string fault = TryAppend(line); !fault.empty())
        engine::Log::Error("Analytics: cannot append to " + file_.string() + " (" + fault + "); the " + event + " line is lost");
}

std::string JsonlAnalyticsSdk::TryAppend(const std::string& line) const {
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    // The log's own file or nothing: never through a link, and a pipe in its place must not block.
    struct stat status {};
    const bool exists = ::lstat(file_.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode))
        return S_ISLNK(status.st_mode) ? "it is a symbolic link, which the game does not follow" : "it is not a plain file";
    // Moving the log aside comes before the write, so no line is split over two files: at 1048500
    // bytes a line of 76 still fits the limit of 1048576, one of 77 starts a new file.
    if (exists && static_cast<uintmax_t>(status.st_size) + line.size() > kMaxFileBytes) {
        std::filesystem::rename(file_, std::filesystem::path(file_.string() + ".1"), error);
        if (error) return "cannot move the full log aside: " + error.message();
    }
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string fault;
    // The path may have changed since lstat, so the file really opened is checked again.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) fault = "it is not a plain file";
    // write may take only part of the line or be interrupted by a signal; the loop goes on from
    // the first unwritten byte.
    for (size_t written = 0; fault.empty() && written < line.size();) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno != EINTR) fault = std::strerror(errno);
        if (n > 0) written += static_cast<size_t>(n);
    }
    // close can report a late write error; an earlier fault is kept, being nearer the cause.
    if (::close(fd) != 0 && fault.empty()) fault = std::strerror(errno);
    return fault;
}
