// The desktop analytics service: one JSON line per notification, readiness a frame after
// initialising, and a file that cannot be written reported without stopping play.
#include "analytics/JsonlAnalyticsSdk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/TempFolder.h"

namespace {

// A malformed line makes parse throw and so fails the test that reads it. A file that cannot be
// opened gives no lines, which the callers' size checks notice.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(JsonlAnalyticsSdk, AppendsOneLinePerNotificationCreatingItsFolder) {
    TempFolder folder;
    // Neither state nor mealtide exists yet, so the service has to create two levels of folders.
    const auto file = folder.path() / "state" / "mealtide" / "analytics.jsonl";
    {
        // The inner scope destroys this service before the next one opens the same path, as
        // between two runs of the game.
        JsonlAnalyticsSdk sdk(file);
        sdk.NotifyLevelStarted(0);
        sdk.NotifyLevelCompleted(1);
    }
    JsonlAnalyticsSdk later(file);  // a later run appends
    // A level of 2^40 does not fit in 32 bits, so it comes back intact only if it is 64 bits wide
    // all the way into the file.
    later.NotifyLevelFailed(int64_t{1} << 40);
    later.NotifyUndoUsed(2);
    later.NotifyHintUsed(3);

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 5u);
    const struct {
        const char* event;
        int64_t level;
    } expected[] = {{"level_started", 0}, {"level_completed", 1}, {"level_failed", int64_t{1} << 40}, {"undo_used", 2}, {"hint_used", 3}};
    // UTC to the millisecond, in the form 2030-01-02T03:04:05.678Z.
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (size_t i = 0; i < lines.size(); ++i) {
        // Exactly event, level and time: a field added to the line fails here.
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
    // Steps once first, so that Initialize is called on a frame other than the engine's starting
    // one.
    engine.Step();
    sdk.Initialize();
    // A poll in the frame of Initialize must not report yet.
    sdk.Poll();
    EXPECT_EQ(readyCalls, 0);
    engine.Step();
    // The first poll of the next frame reports, and the second shows that the listener is called
    // once only.
    sdk.Poll();
    sdk.Poll();
    EXPECT_EQ(readyCalls, 1);
}

TEST(JsonlAnalyticsSdk, AnUnwritableFileIsReportedAndPlayGoesOn) {
    TempFolder folder;
    // The log's parent is a plain file, so neither the folder nor the log can be created, whatever
    // the user's rights.
    const auto blocker = folder.Write("blocker", "a file where a folder should be");
    JsonlAnalyticsSdk sdk(blocker / "analytics.jsonl");
    engine::LogCapture log;
    sdk.NotifyLevelStarted(3);
    // One failed write gives one error line, and that line names the path so that a player can
    // find the cause.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(blocker.string()), std::string::npos) << log.lines()[0].text;
}

}  // namespace

namespace {

TEST(JsonlAnalyticsSdk, OnlyItsOwnPlainFileIsWrittenAndAPipeNeverBlocks) {
    // Each case puts something other than a plain file at the log's path before the service first
    // writes there. Opening a pipe for writing normally waits for a reader, and here there is
    // none, so a blocking open would hang the test rather than fail it.
    const struct {
        const char* what;
        void (*prepare)(const std::filesystem::path& file, const std::filesystem::path& outside);
        const char* fault;
    } cases[] = {
        {"a link to a file outside",
         [](const std::filesystem::path& file, const std::filesystem::path& outside) { std::filesystem::create_symlink(outside, file); },
         "symbolic link"},
        {"a pipe", [](const std::filesystem::path& file, const std::filesystem::path&) { mkfifo(file.c_str(), 0644); }, "not a plain file"},
        {"a directory", [](const std::filesystem::path& file, const std::filesystem::path&) { std::filesystem::create_directory(file); },
         "not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto outside = folder.Write("outside.txt", "someone else's text\n");
        const auto file = folder.path() / "analytics.jsonl";
        c.prepare(file, outside);
        engine::LogCapture log;
        JsonlAnalyticsSdk(file).NotifyLevelStarted(3);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(c.fault), std::string::npos) << log.lines()[0].text;
        // Read back in every case, though only the link leads to this file: its text must be
        // neither replaced nor appended to.
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's text\n");
    }
}

TEST(JsonlAnalyticsSdk, AFullLogBecomesThePreviousOneAndANewOneStarts) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    const auto previous = folder.path() / "analytics.jsonl.1";
    JsonlAnalyticsSdk sdk(file);
    sdk.NotifyLevelStarted(0);
    const uintmax_t lineBytes = std::filesystem::file_size(file);
    // The timestamp has a fixed width, so every level_started line for level 0 is as long as the
    // first. With a limit of 1000 bytes and lines of 90, for example, 11 would fit.
    const uintmax_t linesPerFile = JsonlAnalyticsSdk::kMaxFileBytes / lineBytes;
    // Starts at 1 because the line measured above is already in the file.
    for (uintmax_t n = 1; n < linesPerFile; ++n) sdk.NotifyLevelStarted(0);
    EXPECT_FALSE(std::filesystem::exists(previous)) << "rotated before it was full";
    // One more line would pass the limit, so the full file is moved aside and this event opens the
    // new one.
    sdk.NotifyLevelCompleted(1);
    EXPECT_EQ(ReadLines(previous).size(), linesPerFile);
    ASSERT_EQ(ReadLines(file).size(), 1u);
    EXPECT_EQ(ReadLines(file)[0]["event"], "level_completed");
    // Only one previous file is kept: the next rotation replaces it.
    for (uintmax_t size = 0; std::filesystem::file_size(file) > size;) {
        // The file grows with each write until a rotation leaves it with a single line, smaller
        // than the size noted before; that ends the loop.
        size = std::filesystem::file_size(file);
        sdk.NotifyLevelFailed(2);
    }
    EXPECT_EQ(ReadLines(previous).back()["event"], "level_failed");
    // The previous file now begins with the event that opened the second log, so the first log has
    // been replaced, not added to.
    EXPECT_EQ(ReadLines(previous).front()["event"], "level_completed");
    EXPECT_LE(std::filesystem::file_size(file), JsonlAnalyticsSdk::kMaxFileBytes);
    // Two entries in all, so no older generation is left under another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

}  // namespace
