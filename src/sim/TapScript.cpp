/*
 * Turns the text of a tap script into a list of taps in time order. Text that starts with '@' is
 * replaced by the content of the file it names; other text is cut at ';' and new lines, and each
 * piece that is not blank goes through ParseEntry and ParseNumber, which check form and ranges.
 * Bad entries surface as TapScriptError with the offending text quoted. ReadStoredPlan uses the
 * same parser but answers such an error with an empty plan.
 */
#include "sim/TapScript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "common/FloatText.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"

namespace {

// Dropping '\r' lets files with CRLF line ends parse, since lines are split at '\n'. The result is
// a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The entry as a message quotes it: a tap file may hold anything.
std::string Quoted(std::string_view text) { return "\"" + engine::Printable(text) + "\""; }

// A finite number from min to max (NaN fails both comparisons).
double ParseNumber(std::string_view text, std::string_view entry, double min, double max, const char* what) {
    text = Trim(text);
    double value = 0;
    const auto [end, error] = FloatText::Read(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole trimmed text, so digits with something after them are
    // refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= min && value <= max)) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", min, max);
        throw TapScriptError("tap " + Quoted(entry) + ": " + what + " " + Quoted(text) + " is not a number from " + range);
    }
    return value;
}

ScriptedTap ParseEntry(std::string_view entry) {
    const auto at = entry.find('@');
    if (at != std::string_view::npos && Trim(entry.substr(at + 1)) == "undo")
        return {.time = ParseNumber(entry.substr(0, at), entry, 0, kMaxTapTime, "time"), .undo = true};
    // Searched from the '@' on: in "2.5@-3,4" the '@' is at 3 and the comma at 6, which gives
    // "2.5", "-3" and "4".
    const auto comma = entry.find(',', at == std::string_view::npos ? 0 : at);
    if (at == std::string_view::npos || comma == std::string_view::npos)
        throw TapScriptError("tap " + Quoted(entry) + " is not of the form T@X,Z or T@undo");
    ScriptedTap tap;
    tap.time = ParseNumber(entry.substr(0, at), entry, 0, kMaxTapTime, "time");
    tap.x = static_cast<float>(ParseNumber(entry.substr(at + 1, comma - at - 1), entry, -kMaxTapCoordinate, kMaxTapCoordinate, "x"));
    tap.z = static_cast<float>(ParseNumber(entry.substr(comma + 1), entry, -kMaxTapCoordinate, kMaxTapCoordinate, "z"));
    return tap;
}

}  // namespace

std::vector<ScriptedTap> ParseTapScript(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '@') {
        const std::string path(Trim(trimmed.substr(1)));
        std::string content;
        try {
            content = engine::ReadWholeFile(path, kMaxTapScriptBytes);
        } catch (const engine::WholeFileError& error) {
            throw TapScriptError("the tap script " + Quoted(path) + " " + error.what());
        }
        return ParseTapScript(content);
    }
    std::vector<ScriptedTap> taps;
    size_t start = 0;
    // After a trailing separator start equals text.size(), where substr is still valid and yields
    // a blank entry that is skipped.
    while (start <= text.size()) {
        const size_t end = text.find_first_of(";\n", start);
        const std::string_view entry = Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!entry.empty()) taps.push_back(ParseEntry(entry));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::stable_sort(taps.begin(), taps.end(), [](const ScriptedTap& a, const ScriptedTap& b) { return a.time < b.time; });
    return taps;
}

std::vector<engine::Vec2> ReadStoredPlan(const std::filesystem::path& levelFile) {
    // A level at levels/07.json has its plan at levels/plans/07.taps.
    const std::filesystem::path plan = levelFile.parent_path() / "plans" / (levelFile.stem().string() + ".taps");
    if (!std::filesystem::exists(plan)) return {};
    std::vector<engine::Vec2> points;
    try {
        // The '@' takes the parser's file branch, with its size limit; the times only order the
        // points and are dropped here.
        for (const ScriptedTap& tap : ParseTapScript("@" + plan.string())) {
            if (tap.undo) return {};  // a plan wins without taking anything back
            points.push_back({tap.x, tap.z});
        }
    } catch (const TapScriptError&) {
        return {};  // a broken plan file only costs a search
    }
    return points;
}
