// The desktop analytics service: one JSON line per notification, readiness a frame after
// initialising, and a file that cannot be written reported without stopping play.
#include "analytics/JsonlAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/TempFolder.h"

namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(JsonlAnalyticsSdk, AppendsOneLinePerNotificationCreatingItsFolder) {
    TempFolder folder;
    const auto file = folder.path() / "state" / "mealtide" / "analytics.jsonl";
    {
        JsonlAnalyticsSdk sdk(file);
        sdk.NotifyLevelStarted(0);
        sdk.NotifyLevelCompleted(1);
    }
    JsonlAnalyticsSdk later(file);  // a later run appends
    later.NotifyLevelFailed(int64_t{1} << 40);

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        const char* event;
        int64_t level;
    } expected[] = {{"level_started", 0}, {"level_completed", 1}, {"level_failed", int64_t{1} << 40}};
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 3u) << lines[i];
        EXPECT_EQ(lines[i]["event"], expected[i].event);
        EXPECT_EQ(lines[i]["level"].get<int64_t>(), expected[i].level);
        EXPECT_TRUE(std::regex_match(lines[i]["time"].get<std::string>(), utc)) << lines[i];
    }
}

TEST(JsonlAnalyticsSdk, ReportsReadyOnTheFrameAfterInitialize) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    TempFolder folder;
    JsonlAnalyticsSdk sdk(folder.path() / "analytics.jsonl");
    int readyCalls = 0;
    sdk.SetReadyListener([&] { ++readyCalls; });
    engine.Step();
    sdk.Initialize();
    sdk.Poll();
    EXPECT_EQ(readyCalls, 0);
    engine.Step();
    sdk.Poll();
    sdk.Poll();
    EXPECT_EQ(readyCalls, 1);
}

TEST(JsonlAnalyticsSdk, AnUnwritableFileIsReportedAndPlayGoesOn) {
    TempFolder folder;
    const auto blocker = folder.Write("blocker", "a file where a folder should be");
    JsonlAnalyticsSdk sdk(blocker / "analytics.jsonl");
    engine::LogCapture log;
    sdk.NotifyLevelStarted(3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(blocker.string()), std::string::npos) << log.lines()[0].text;
}

}  // namespace
