#include "sim/TapScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

template <class T>
T ParseNumber(std::string_view text, std::string_view entry) {
    text = Trim(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw TapScriptError("tap \"" + std::string(entry) + "\": \"" + std::string(text) + "\" is not a number");
    return value;
}

ScriptedTap ParseEntry(std::string_view entry) {
    const auto at = entry.find('@');
    const auto comma = entry.find(',', at == std::string_view::npos ? 0 : at);
    if (at == std::string_view::npos || comma == std::string_view::npos)
        throw TapScriptError("tap \"" + std::string(entry) + "\" is not of the form T@X,Z");
    ScriptedTap tap;
    tap.time = ParseNumber<double>(entry.substr(0, at), entry);
    tap.x = ParseNumber<float>(entry.substr(at + 1, comma - at - 1), entry);
    tap.z = ParseNumber<float>(entry.substr(comma + 1), entry);
    if (tap.time < 0) throw TapScriptError("tap \"" + std::string(entry) + "\" has a negative time");
    return tap;
}

}  // namespace

std::vector<ScriptedTap> ParseTapScript(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '@') {
        const std::string path(Trim(trimmed.substr(1)));
        std::ifstream file(path);
        if (!file) throw TapScriptError("cannot read the tap script " + path);
        std::stringstream content;
        content << file.rdbuf();
        return ParseTapScript(content.str());
    }
    std::vector<ScriptedTap> taps;
    size_t start = 0;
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
