#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "level/LevelFile.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "level/LevelValidator.h"
#include "sim/Simulator.h"

namespace {

// Game seconds the bot plays a fuzzed level: past the loading cover, the gates' first releases and
// the first customers at the shelf.
constexpr double kPlaySeconds = 6;

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

bool Passes(const LevelData& level) {
    const std::vector<LevelFault> faults = ValidateLevel(level);
    return std::all_of(faults.begin(), faults.end(), [](const LevelFault& fault) { return fault.warning; });
}

// The level with its counts made to fit its cells: customerCount, and a supply of three items per
// customer, taken in the input's order where the input has them. A mutated board seldom keeps its
// counts, so without this few mutations would reach play.
LevelData WithFittingCounts(LevelData level) {
    std::map<int32_t, int64_t> needed;
    level.customerCount = 0;
    for (const CellData& cell : level.cells) {
        const size_t customers = cell.isGate ? cell.customerColors.size() : std::min<size_t>(cell.customerColors.size(), 1);
        for (size_t i = 0; i < customers; ++i) needed[cell.customerColors[i]] += 3;
        level.customerCount += int32_t(cell.customerColors.size());
    }
    std::vector<int32_t> supply;
    for (int32_t color : level.supply)
        if (needed[color] > 0) --needed[color], supply.push_back(color);
    for (const auto& [color, missing] : needed) supply.insert(supply.end(), size_t(missing), color);
    level.supply = std::move(supply);
    return level;
}

}  // namespace

std::string FuzzLevelFile(const uint8_t* data, size_t size) {
    LevelData level;
    std::vector<std::string> warnings;
    try {
        level = ReadLevelText(Text(data, size), "fuzz.json", &warnings);
    } catch (const LevelFormatError&) {
        return "";
    }
    const bool passes = Passes(level);
    std::string written;
    try {
        written = WriteLevelText(level);
    } catch (const std::exception& error) {
        return std::string("a level that was read cannot be written: ") + error.what();
    }
    LevelData again;
    try {
        again = ReadLevelText(written, "written.json");
    } catch (const LevelFormatError& error) {
        return std::string("a written level does not read back: ") + error.what();
    }
    if (!(again == level)) return "a written level reads back as another level:\n" + written;
    if (Passes(again) != passes) return "a written level is judged otherwise than the level read";
    if (WriteLevelText(again) != written) return "a level written twice gives two texts";
    return "";
}

std::string FuzzLevelPlay(const uint8_t* data, size_t size) {
    LevelData level;
    try {
        level = ReadLevelText(Text(data, size), "fuzz.json");
    } catch (const LevelFormatError&) {
        return "";
    }
    if (!Passes(level)) level = WithFittingCounts(std::move(level));
    if (!Passes(level)) return "";
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    SimOptions options;
    options.levelTexts = {WriteLevelText(level)};
    options.autoplay = true;
    options.secondsLimit = kPlaySeconds;
    try {
        const auto report = Simulator(std::move(options)).Run();
        const std::string outcome = report.value("outcome", "");
        if (outcome != "won" && outcome != "lost" && outcome != "timeout") return "unknown outcome \"" + outcome + "\"";
    } catch (const std::exception& error) {
        return std::string("a level that passes the checks throws in play: ") + error.what();
    }
    return "";
}
