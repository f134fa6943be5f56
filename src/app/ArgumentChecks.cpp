/*
 * Builds the validators that CLI11 runs on the text of an option, and a probe for output files. A
 * validator returns an empty string to accept and a message to refuse; none here changes the text.
 * The numeric ones go through Parse, and WindowSize applies WholeFault to each side of the x.
 */
#include "app/ArgumentChecks.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace argument_checks {
namespace {

constexpr long long kMinWindowSide = 64;
constexpr long long kMaxWindowSide = 8192;

std::string Shown(std::string_view value) { return "\"" + engine::Printable(value, 24) + "\""; }

std::string NumberText(double value) {
    char text[32];
    // Ten significant digits without trailing zeros: 0.001 reads "0.001" and 86400 reads "86400".
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The whole text as one T, or nothing.
template <class T>
std::optional<T> Parse(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks and takes no leading plus, so " 5", "+5" and "5px" are all
    // refused; a value too large for T comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string WholeFault(std::string_view text, long long min, long long max) {
    // The minus is looked at before parsing because "-0" would otherwise parse to 0 and pass a
    // range that starts at 0.
    const std::optional<long long> value = text.starts_with('-') && min >= 0 ? std::nullopt : Parse<long long>(text);
    if (value && *value >= min && *value <= max) return {};
    return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + Shown(text);
}

}  // namespace

CLI::Validator Decimal(double min, double max) {
    const std::string range = NumberText(min) + " to " + NumberText(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            const std::optional<double> value = Parse<double>(text);
            // NaN fails both comparisons.
            if (value && *value >= min && *value <= max) return {};
            return "expected a number from " + range + ", not " + Shown(text);
        },
        "NUMBER in " + range);
}

CLI::Validator Whole(long long min, long long max) {
    return CLI::Validator([min, max](std::string& text) { return WholeFault(text, min, max); },
                          "INT in " + std::to_string(min) + " to " + std::to_string(max));
}

CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // from_chars reads no minus into an unsigned type, so "-1" is refused and does not
            // wrap to a huge seed.
            if (Parse<uint64_t>(text)) return {};
            return "expected a seed from 0 to 18446744073709551615, not " + Shown(text);
        },
        "SEED");
}

CLI::Validator NotEmpty() {
    return CLI::Validator([](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); },
                          "");
}

CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::string_view all = text;
            // The first x splits the text: "540x960x2" leaves "960x2" as the second side, which
            // does not parse.
            const size_t x = all.find('x');
            if (x != std::string_view::npos && WholeFault(all.substr(0, x), kMinWindowSide, kMaxWindowSide).empty() &&
                WholeFault(all.substr(x + 1), kMinWindowSide, kMaxWindowSide).empty())
                return {};
            return "expected WxH with each side from " + std::to_string(kMinWindowSide) + " to " +
                   std::to_string(kMaxWindowSide) + " (e.g. 540x960), not " + Shown(text);
        },
        "WxH");
}

void CheckWritable(const std::filesystem::path& file, const std::string& what) {
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    // Append mode creates a missing file but does not empty an existing one, so the probe leaves
    // earlier output whole. Whether the file existed has to be asked before this line.
    std::ofstream probe(file, std::ios::app);
    if (!probe) throw std::runtime_error("cannot write " + what + " to " + engine::Printable(file.string()) + ": " + std::strerror(errno));
    probe.close();
    if (!existed) std::filesystem::remove(file, ignored);
}

}  // namespace argument_checks
