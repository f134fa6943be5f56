/*
 * Turns a folder of numbered level files into a list of texts in which element n is level n.
 * LoadLevelList runs the stages in order: file names are matched and sorted, the numbering is
 * proved complete, the files are read, each text is parsed and validated, and the texts alone are
 * handed on. Numbering is settled from the names before a file is opened, and the first fault
 * found ends the run with a LevelFormatError.
 */
#include "level/LevelList.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "level/LevelFile.h"
#include "level/LevelValidator.h"

namespace {

constexpr std::string_view kPrefix = "ChessData_";
constexpr std::string_view kSuffix = ".json";

struct LevelFileName {
    size_t number;
    std::filesystem::path path;
};

// The level number of a "ChessData_<digits>.json" name; a number too large to hold sorts last,
// where it shows as a gap.
std::optional<size_t> LevelNumber(std::string_view name) {
    // The prefix ends in an underscore and the suffix starts with a dot, so the two cannot overlap
    // in a name and the subtraction below cannot wrap; the shortest name that passes leaves empty
    // digits.
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // from_chars would stop at the first other character and take "12a" as 12, hence the test of
    // the whole run.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    size_t number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return result.ec == std::errc{} ? number : std::numeric_limits<size_t>::max();
}

std::string LevelName(size_t number) { return std::string(kPrefix) + std::to_string(number) + std::string(kSuffix); }

std::vector<LevelFileName> FindLevelFiles(const std::filesystem::path& folder) {
    const std::string where = folder.string() + ": ";
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) throw LevelFormatError(where + "no such folder");
    if (!std::filesystem::is_directory(folder, error)) throw LevelFormatError(where + "not a folder");
    std::vector<LevelFileName> files;
    // Opening and stepping both report through error, which also ends the loop; the check after
    // the loop covers the two.
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::optional<size_t> number = LevelNumber(entries->path().filename().string());
        std::error_code unreadable;  // an entry that cannot be examined is no level file
        if (number && entries->is_regular_file(unreadable)) files.push_back({*number, entries->path()});
    }
    if (error) throw LevelFormatError(where + "cannot be read: " + error.message());
    // The folder's own order is arbitrary; names break ties so a repeat is always reported the same way.
    std::sort(files.begin(), files.end(), [](const LevelFileName& a, const LevelFileName& b) {
        return a.number != b.number ? a.number < b.number : a.path.filename() < b.path.filename();
    });
    return files;
}

}  // namespace

std::vector<std::filesystem::path> ListLevelFolder(const std::filesystem::path& folder) {
    const std::vector<LevelFileName> files = FindLevelFiles(folder);
    const std::string where = folder.string() + ": ";
    if (files.empty())
        throw LevelFormatError(where + "holds no level files (" + LevelName(0) + ", " + LevelName(1) + ", ...)");
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = files[i].path.filename().string();
        // Tested before the gap: with ChessData_01.json and ChessData_1.json after level 0, the
        // second has number 1 at i = 2, which the gap test would report as level 2 missing.
        if (i > 0 && files[i].number == files[i - 1].number) {
            throw LevelFormatError(where + files[i - 1].path.filename().string() + " and " + name + " are both level " +
                                   std::to_string(files[i].number));
        }
        if (files[i].number != i)
            throw LevelFormatError(where + LevelName(i) + " is missing, though " + name + " is there");
    }
    std::vector<std::filesystem::path> paths;
    paths.reserve(files.size());
    for (const LevelFileName& file : files) paths.push_back(file.path);
    return paths;
}

std::vector<LevelFileText> ReadLevelFolder(const std::filesystem::path& folder) {
    std::vector<LevelFileText> texts;
    for (std::filesystem::path& path : ListLevelFolder(folder)) {
        // The text is read before the path is moved from; the loop owns the list, so its paths may
        // be taken.
        std::string text = ReadLevelFileText(path);
        texts.push_back({std::move(path), std::move(text)});
    }
    return texts;
}

std::optional<int> LevelNumberOfFile(const std::filesystem::path& path) {
    const std::optional<size_t> number = LevelNumber(path.filename().string());
    // Compared as size_t before narrowing; this also drops the maximum that LevelNumber gives for
    // digits too large to hold.
    if (!number || *number > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<std::string> RefusalOf(const LevelData& data, const std::string& fileName) {
    std::vector<LevelFault> faults = ValidateLevel(data);
    // Warnings do not refuse a level, so they go before the faults are counted: one warning and
    // three faults read as the first fault "and 2 more".
    std::erase_if(faults, [](const LevelFault& fault) { return fault.warning; });
    if (faults.empty()) return std::nullopt;
    std::string refusal = faults[0].subject + ": " + faults[0].problem;
    if (faults.size() > 1) {
        refusal += " (and " + std::to_string(faults.size() - 1) + " more; `mealtide author validate " + fileName +
                   "` lists them)";
    }
    return refusal;
}

LevelData CheckLevelText(std::string_view text, const std::string& fileName) {
    LevelData data = ReadLevelText(text, fileName);
    // ReadLevelText puts the file name in its own errors; a refusal does not start with it, so it
    // is added here.
    if (const std::optional<std::string> refusal = RefusalOf(data, fileName))
        throw LevelFormatError(fileName + ": " + *refusal);
    return data;
}

void CheckLevelTexts(const std::vector<LevelFileText>& files) {
    for (const LevelFileText& file : files) CheckLevelText(file.text, file.path.string());
}

std::vector<std::string> TextsOf(std::vector<LevelFileText> files) {
    std::vector<std::string> texts;
    texts.reserve(files.size());
    for (LevelFileText& file : files) texts.push_back(std::move(file.text));
    return texts;
}

std::vector<std::string> LoadLevelList(const std::filesystem::path& folder) {
    std::vector<LevelFileText> files = ReadLevelFolder(folder);
    // The check needs the paths for its messages, so it runs before TextsOf drops them.
    CheckLevelTexts(files);
    return TextsOf(std::move(files));
}
