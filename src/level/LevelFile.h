#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelFormatError.h"

// The level file: one LevelData as indented JSON, keys in field order, positions as {"x", "y", "z"}.
// Reading takes any whitespace and key order, integers or decimals for positions (-3 and -3.0), and
// leaves a missing key at its initial value. Anything else malformed throws LevelFormatError naming
// fileName and the fault; nothing is ever half read.

// Throws std::invalid_argument for a position that is not finite (a level file cannot hold it).
std::string WriteLevelText(const LevelData& data);
// With warnings, every key the format does not know (a misspelt "isGate&") is added to it as
// `slotsList[3]: unknown key "isGate&", ignored`; the level reads as if the key were absent.
LevelData ReadLevelText(std::string_view text, std::string_view fileName,
                        std::vector<std::string>* warnings = nullptr);

// Generated levels take about 10 KB; a larger file is no level, and is refused before it is read whole.
inline constexpr std::uintmax_t kMaxLevelFileBytes = 1024 * 1024;

// The file's whole text; LevelFormatError naming the path when it cannot be read or is larger than
// kMaxLevelFileBytes.
std::string ReadLevelFileText(const std::filesystem::path& path);
LevelData ReadLevelFile(const std::filesystem::path& path);
// Replaces the file at once: the text goes to a temporary file in the same folder that is then renamed
// over it, so a failed write leaves the old file (or none) and never half a file. Errors name the path.
void WriteLevelFile(const std::filesystem::path& path, const LevelData& data);
