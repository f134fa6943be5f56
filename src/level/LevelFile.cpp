/*
 * Turns a LevelData into indented JSON text and back, and carries that text to and from disk.
 * Reading parses the whole text into a tree, then walks it with ReadValue overloads picked by the
 * type of the field being filled; each call takes a Where linked to its caller's, so a fault deep
 * in the tree can name its full path. Writing runs the other way: ToJson overloads build a tree
 * that keeps its keys in the order they were set. A key renamed in one direction must be renamed
 * in the other.
 */
#include "level/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/FloatText.h"
#include "engine/WholeFile.h"

namespace {

using Json = nlohmann::ordered_json;

// Where a value sits in a level text, for fault messages: a link to the value around it and the
// value's own name within that ("\"y\"" for a member, "[2]" for a list element). The words are put
// together only for a fault; reading a level names thousands of values and faults none.
struct Where {
    std::string_view file;
    const Where* around = nullptr;  // none: the level itself
    std::string_view key;           // a member's name
    size_t index = 0;               // a list element's place
    bool element = false;
    std::vector<std::string>* warnings = nullptr;  // where unknown keys go; none: not looked for

    // The result points back at this Where and must not outlive it; passing it down as a call
    // argument keeps the whole chain alive while it is used.
    Where Member(std::string_view name) const { return {file, this, name, 0, false, warnings}; }
    Where Element(size_t place) const { return {file, this, {}, place, true, warnings}; }

    // The value's full path ("slotsList[3].slotPosition"), the container of its members and elements.
    std::string Path() const {
        // The level itself has an empty path, so its members get no leading dot: "slotsList", then
        // "slotsList[3]", then "slotsList[3].slotPosition".
        if (!around) return "";
        std::string path = around->Path();
        if (element) return path + "[" + std::to_string(index) + "]";
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    [[noreturn]] void Fail(const std::string& problem) const {
        std::string message(file);
        message += ": ";
        // The container's path and the value's own name stay apart: a missing y reads, after the
        // file name, as slotsList[3].slotPosition: "y" is missing.
        if (const std::string container = around ? around->Path() : ""; !container.empty()) message += container + ": ";
        const std::string subject = !around ? "the level"
                                    : element ? "[" + std::to_string(index) + "]"
                                              : "\"" + std::string(key) + "\"";
        throw LevelFormatError(message + subject + " " + problem);
    }
    // A misspelt key ("isGate&") is read as absent; the author hears of it.
    void WarnOfUnknownKeys(const Json& object, std::initializer_list<std::string_view> known) const {
        if (!warnings) return;
        for (const auto& [name, value] : object.items()) {
            if (std::find(known.begin(), known.end(), name) != known.end()) continue;
            const std::string place = Path();
            warnings->push_back((place.empty() ? "" : place + ": ") + "unknown key " + Json(name).dump() + ", ignored");
        }
    }
};

std::string Kind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "not a plain value";
    }
}

// One overload for each type a level field can have. The last parameter is a non-const reference,
// so no conversion applies and a field of another type fails to compile until it gets its own.
void ReadValue(const Json& value, const Where& where, int32_t& out);
void ReadValue(const Json& value, const Where& where, float& out);
void ReadValue(const Json& value, const Where& where, bool& out);
void ReadValue(const Json& value, const Where& where, engine::Vec3& out);
void ReadValue(const Json& value, const Where& where, CellData& out);
void ReadValue(const Json& value, const Where& where, ObstacleData& out);

template <typename T>
void ReadValue(const Json& value, const Where& where, std::vector<T>& out) {
    if (!value.is_array()) where.Fail("is " + Kind(value) + ", expected an array");
    out.clear();
    out.reserve(value.size());
    // Each element is appended first and filled in place. A fault throws out of the half-filled
    // list, which is why ReadLevelText fills a local LevelData.
    for (size_t i = 0; i < value.size(); ++i) ReadValue(value[i], where.Element(i), out.emplace_back());
}

// An absent key leaves the field at its initial value.
template <typename T>
void ReadMember(const Json& object, const Where& where, std::string_view key, T& field) {
    // A key holding null counts as present and goes to ReadValue, which refuses it by kind.
    if (const auto it = object.find(key); it != object.end()) ReadValue(*it, where.Member(key), field);
}

// Needed before any member lookup: find on a value that is no object just reports nothing found,
// so a 5 in place of a cell would pass as a cell with every key absent.
void RequireObject(const Json& value, const Where& where) {
    if (!value.is_object()) where.Fail("is " + Kind(value) + ", expected an object");
}

void ReadValue(const Json& value, const Where& where, int32_t& out) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    if (!value.is_number()) where.Fail("is " + Kind(value) + ", expected an integer");
    bool inRange = false;
    // The unsigned test comes first because is_number_integer is true for unsigned values as well:
    // 18446744073709551615 fetched as int64_t would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        inRange = value.get<uint64_t>() <= uint64_t(highest);
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        inRange = number >= lowest && number <= highest;
    } else {
        // Another writer may put 3.0 where 3 belongs; only a whole value is an integer.
        const double number = value.get<double>();
        if (number != std::trunc(number))
            where.Fail("is a fractional number (" + value.dump() + "), expected an integer");
        inRange = number >= double(lowest) && number <= double(highest);
    }
    if (!inRange) where.Fail("is " + value.dump() + ", outside the 32-bit integer range");
    // The range check has to come before this narrowing, since converting a double that int32_t
    // cannot hold is undefined.
    out = value.is_number_float() ? int32_t(value.get<double>()) : int32_t(value.get<int64_t>());
}

void ReadValue(const Json& value, const Where& where, float& out) {
    if (!value.is_number()) where.Fail("is " + Kind(value) + ", expected a number");
    const double number = value.get<double>();
    // Compared as a double, before the conversion: 1e39 is refused here, while a value that merely
    // has more digits than a float can hold is rounded.
    if (std::abs(number) > double(std::numeric_limits<float>::max())) {
        where.Fail("is " + value.dump() + ", outside the 32-bit float range");
    }
    out = float(number);
}

void ReadValue(const Json& value, const Where& where, bool& out) {
    if (!value.is_boolean()) where.Fail("is " + Kind(value) + ", expected true or false");
    out = value.get<bool>();
}

// A position needs all three members; a vector without "y" is not a position.
void ReadValue(const Json& value, const Where& where, engine::Vec3& out) {
    RequireObject(value, where);
    where.WarnOfUnknownKeys(value, {"x", "y", "z"});
    // Filled aside and assigned at the end, so a fault in z does not leave out with a new x and y.
    engine::Vec3 read{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        const char* key = axis == 0 ? "x" : axis == 1 ? "y" : "z";
        const auto it = value.find(key);
        if (it == value.end()) where.Member(key).Fail("is missing");
        ReadValue(*it, where.Member(key), read[axis]);
    }
    out = read;
}

void ReadValue(const Json& value, const Where& where, CellData& out) {
    RequireObject(value, where);
    where.WarnOfUnknownKeys(value, {"colorHumanList", "slotPosition", "isGate"});
    ReadMember(value, where, "colorHumanList", out.customerColors);
    ReadMember(value, where, "slotPosition", out.cellPosition);
    ReadMember(value, where, "isGate", out.isGate);
}

void ReadValue(const Json& value, const Where& where, ObstacleData& out) {
    RequireObject(value, where);
    where.WarnOfUnknownKeys(value, {"obstaclePosition"});
    ReadMember(value, where, "obstaclePosition", out.obstaclePosition);
}

// Written as the shortest decimal that reads back as the same 32-bit float (0.1f as 0.1, not
// 0.10000000149011612); whole and half numbers stay exact.
double ShortestDecimal(float value) {
    // The tree stores numbers as doubles. A float put in directly would be widened and printed
    // with the digits of the widened value; reading the short text as a double lets dump print the
    // short value.
    const std::string digits = FloatText::Shortest(value);
    double decimal = 0;
    FloatText::Read(digits.data(), digits.data() + digits.size(), decimal);
    return decimal;
}

Json ToJson(const engine::Vec3& position, const std::string& path) {
    Json json;
    for (int axis = 0; axis < 3; ++axis) {
        const char* key = axis == 0 ? "x" : axis == 1 ? "y" : "z";
        // JSON has no notation for NaN or infinity; the library would write null, which the reader
        // refuses as a position's member.
        if (!std::isfinite(position[axis])) {
            throw std::invalid_argument(path + ": \"" + key + "\" is not a finite number");
        }
        json[key] = ShortestDecimal(position[axis]);
    }
    return json;
}

Json ToJson(const CellData& cell, const std::string& path) {
    Json json;
    json["colorHumanList"] = cell.customerColors;
    json["slotPosition"] = ToJson(cell.cellPosition, path + ".slotPosition");
    json["isGate"] = cell.isGate;
    return json;
}

Json ToJson(const ObstacleData& obstacle, const std::string& path) {
    Json json;
    json["obstaclePosition"] = ToJson(obstacle.obstaclePosition, path + ".obstaclePosition");
    return json;
}

template <typename T>
Json ListToJson(const std::vector<T>& list, const std::string& path) {
    // Starts as an array because a default Json is null: an empty list must be written as [] to be
    // read again.
    Json json = Json::array();
    for (size_t i = 0; i < list.size(); ++i) json.push_back(ToJson(list[i], path + "[" + std::to_string(i) + "]"));
    return json;
}

}  // namespace

std::string WriteLevelText(const LevelData& data) {
    Json json;
    json["colorCount"] = data.colorCount;
    json["humanCount"] = data.customerCount;
    json["slotsList"] = ListToJson(data.cells, "slotsList");
    json["obstaclesList"] = ListToJson(data.obstaclesList, "obstaclesList");
    json["colorHumanList"] = data.customerColors;
    json["colorProductList"] = data.supply;
    return json.dump(4) + "\n";
}

LevelData ReadLevelText(std::string_view text, std::string_view fileName, std::vector<std::string>* warnings) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        // The library's message starts with its own tag, "[json.exception.parse_error.101] ".
        std::string reason = error.what();
        if (const size_t tagEnd = reason.find("] "); tagEnd != std::string::npos) reason.erase(0, tagEnd + 2);
        throw LevelFormatError(std::string(fileName) + ": not JSON: " + reason);
    }
    // The root of every path: with nothing around it, a text of [] is reported as "the level is an
    // array, expected an object". It must stay alive until the last ReadMember returns.
    const Where level{fileName, nullptr, {}, 0, false, warnings};
    RequireObject(json, level);
    level.WarnOfUnknownKeys(
        json, {"colorCount", "humanCount", "slotsList", "obstaclesList", "colorHumanList", "colorProductList"});
    LevelData data;
    ReadMember(json, level, "colorCount", data.colorCount);
    ReadMember(json, level, "humanCount", data.customerCount);
    ReadMember(json, level, "slotsList", data.cells);
    ReadMember(json, level, "obstaclesList", data.obstaclesList);
    ReadMember(json, level, "colorHumanList", data.customerColors);
    ReadMember(json, level, "colorProductList", data.supply);
    return data;
}

std::string ReadLevelFileText(const std::filesystem::path& path) {
    try {
        return engine::ReadWholeFile(path, kMaxLevelFileBytes);
    } catch (const engine::WholeFileError& error) {
        throw LevelFormatError(path.string() + ": " +
                               (error.tooLarge() ? "larger than a level file may be (" + std::to_string(kMaxLevelFileBytes >> 20) + " MiB)"
                                                 : std::string(error.what())));
    }
}

LevelData ReadLevelFile(const std::filesystem::path& path) {
    // Both temporary strings last until ReadLevelText has returned, so the views it takes stay
    // valid. No warnings list is passed, so unknown keys are dropped without a word.
    return ReadLevelText(ReadLevelFileText(path), path.string());
}

void WriteLevelFile(const std::filesystem::path& path, const LevelData& data) {
    std::string text;
    try {
        // The whole text is built before the disk is touched: a position that is not finite throws
        // here and an existing file stays as it was. The rethrow keeps the type and puts the path
        // in front.
        text = WriteLevelText(data);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(path.string() + ": " + error.what());
    }
    engine::ReplaceWholeFile(path, text);
}
