#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

// `mealtide sim`: the game's scene headless on the fixed step, driven by a tap script or the
// bot, printing a JSON report.
class SimCommand {
public:
    SimCommand(CLI::App& app, std::ostream& out, std::ostream& err);
    // The accepted ranges of the numbers.
    static constexpr double kMinStep = 0.001, kMaxStep = 1;             // seconds per frame
    static constexpr double kMinSeconds = 0.001, kMaxSeconds = 86'400;  // game seconds per attempt
    static constexpr int kMaxLevelNumber = 2'147'483'647;
    static constexpr int kMaxAttempts = 100'000;

    // After the app has parsed: 0 for a finished run, 1 when another copy of the game holds the store,
    // 2 for a bad argument or file, or a report that could not be written (none ran: 0). A level file
    // refused during the run ends it with 2 and the report as far as it was written, not whole.
    int exitStatus() const { return exitStatus_; }

private:
    int Run();

    std::ostream& out_;
    std::ostream& err_;
    std::string levelFile_;
    std::string levelsDir_;
    std::optional<int> levelNumber_;
    std::optional<uint64_t> seed_;
    double step_ = 1.0 / 60.0;
    double seconds_ = 600;
    std::string taps_;
    bool autoplay_ = false;
    int play_ = 0;
    std::string dataDir_;
    std::string outFile_;
    int exitStatus_ = 0;
};
