#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"

// A level file of a folder: its path and its text, as read.
struct LevelFileText {
    std::filesystem::path path;
    std::string text;
};

// The paths of the "ChessData_<n>.json" files of a folder, element n being level n, none read yet;
// numbered as ReadLevelFolder requires, with the same faults.
std::vector<std::filesystem::path> ListLevelFolder(const std::filesystem::path& folder);

// The "ChessData_<n>.json" files of a folder, element n holding level n, read but not yet checked.
// The numbers must run 0, 1, 2, ... without a gap or a repeat (ChessData_1.json beside
// ChessData_01.json). Other files in the folder are ignored. Any fault throws LevelFormatError
// naming the folder or the file.
std::vector<LevelFileText> ReadLevelFolder(const std::filesystem::path& folder);

// The level number a file name "ChessData_<n>.json" stands for (ChessData_07.json: 7), if it names one
// that a level number can hold.
std::optional<int> LevelNumberOfFile(const std::filesystem::path& path);

// Why the level checks refuse a level, "<subject>: <problem>" of its first fault and how many more
// there are, as the game says it; none when the level is fit to play.
std::optional<std::string> RefusalOf(const LevelData& data, const std::string& fileName);

// The level of a text that is well formed and fit to play (ValidateLevel); otherwise LevelFormatError
// naming the file and its first fault.
LevelData CheckLevelText(std::string_view text, const std::string& fileName);

// Proves every text a level fit to play, or throws LevelFormatError naming the first file that is not.
void CheckLevelTexts(const std::vector<LevelFileText>& files);

// The texts alone, in level order.
std::vector<std::string> TextsOf(std::vector<LevelFileText> files);

// The game's levels: the texts of a folder's level files, each proved a level fit to play once
// here, while play reads each attempt afresh from its text.
std::vector<std::string> LoadLevelList(const std::filesystem::path& folder);
