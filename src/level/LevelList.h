#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The game's levels: the texts of every "ChessData_<n>.json" in a folder, element n holding level n.
// The numbers must run 0, 1, 2, ... without a gap or a repeat (ChessData_1.json beside ChessData_01.json);
// every file is read once here to prove it a well-formed level, while play reads each attempt afresh
// from its text. Other files in the folder are ignored. Any fault throws LevelFormatError naming the
// folder or the file.
std::vector<std::string> LoadLevelList(const std::filesystem::path& folder);
