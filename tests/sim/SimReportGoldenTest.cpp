// The whole report of a fixed run, every value (the members' order aside): a scripted win on one level, then a timed-out
// attempt on a level with gates and obstacles. Every frame's timing shows in it (tap times, the
// ways and candidates, the win's moment and reward, the analytics times), so a change that moves
// anything by a frame fails here. When such a change is meant, rewrite the expected report with
// MEALTIDE_UPDATE_GOLDEN=1 and review its difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sim/Simulator.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SimReport, AFixedRunReportsTheSameFrameByFrame) {
    SimOptions options;
    const std::filesystem::path levels = kData / "golden-levels";
    SetLevelFolder(options, levels);
    options.seed = 5;
    options.taps = ParseTapScript(ReadAll(kData / "golden-taps.txt"));
    options.secondsLimit = 40;
    options.attempts = 2;
    std::string report = Simulator(std::move(options)).Run().dump(1) + "\n";
    // The checkout's own folder is no part of the run.
    for (size_t at; (at = report.find(levels.string())) != std::string::npos;)
        report.replace(at, levels.string().size(), "<levels>");

    const std::filesystem::path expected = kData / "golden-report.json";
    if (std::getenv("MEALTIDE_UPDATE_GOLDEN")) std::ofstream(expected, std::ios::binary) << report;
    // Compared as JSON, whose objects have no order: the report is written as the run goes.
    EXPECT_TRUE(nlohmann::json::parse(report) == nlohmann::json::parse(ReadAll(expected)))
        << "the report of the fixed run changed; it is now:\n" << report;
}

}  // namespace
