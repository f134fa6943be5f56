#pragma once
#include <cstdint>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

// One scripted tap: at the first frame whose game time since the level start is >= time, the
// pointer goes down over the board point (x, z); or, for an undo, the play screen's Undo button is
// pressed.
struct ScriptedTap {
    double time = 0;
    float x = 0;
    float z = 0;
    bool undo = false;
};

class TapScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The accepted ranges: game seconds after the level start, and board units either side of 0.
constexpr double kMaxTapTime = 86'400;
constexpr double kMaxTapCoordinate = 1'000;
// A tap file as large as a level file is more taps than any level takes.
constexpr std::uintmax_t kMaxTapScriptBytes = 1024 * 1024;

// Entries "T@X,Z" (a tap) or "T@undo" separated by ';' or new lines, or "@FILE" to read them from a
// file. Blank entries are skipped; taps are played in time order (stable for equal times). Every number must be
// finite and in its range.
std::vector<ScriptedTap> ParseTapScript(std::string_view text);

// The board points of the winning plan stored beside a level file, <folder>/plans/<name>.taps, in
// tap order; none when there is no such file, it does not read or it holds an undo.
std::vector<engine::Vec2> ReadStoredPlan(const std::filesystem::path& levelFile);
