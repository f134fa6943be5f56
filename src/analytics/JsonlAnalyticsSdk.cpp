#include "analytics/JsonlAnalyticsSdk.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"

namespace {

// Wall-clock time in UTC, to the millisecond: 2024-05-01T12:34:56.789Z.
std::string NowIso8601() {
    const auto now = std::chrono::system_clock::now();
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
    const nlohmann::ordered_json line{{"time", NowIso8601()}, {"event", event}, {"level", level}};
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    out.close();
    if (!out) engine::Log::Error("Analytics: cannot append to " + file_.string() + "; the " + event + " line is lost");
}
