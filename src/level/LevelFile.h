#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "level/ChessData.h"
#include "level/LevelFormatError.h"

// The level file: one ChessData as indented JSON, keys in field order, positions as {"x", "y", "z"}.
// Reading takes any whitespace and key order, integers or decimals for positions (-3 and -3.0), and
// leaves a missing key at its initial value. Anything else malformed throws LevelFormatError naming
// fileName and the fault; nothing is ever half read.

// Throws std::invalid_argument for a position that is not finite (a level file cannot hold it).
std::string WriteLevelText(const ChessData& data);
ChessData ReadLevelText(std::string_view text, std::string_view fileName);

// The file's whole text; LevelFormatError naming the path when it cannot be read.
std::string ReadLevelFileText(const std::filesystem::path& path);
ChessData ReadLevelFile(const std::filesystem::path& path);
// Replaces the file at once: the text goes to a temporary file in the same folder that is then renamed
// over it, so a failed write leaves the old file (or none) and never half a file. Errors name the path.
void WriteLevelFile(const std::filesystem::path& path, const ChessData& data);
