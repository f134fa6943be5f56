#pragma once
#include <stdexcept>
#include <string>

// A level file or level folder that does not hold well-formed levels. The message names the file
// (or folder) and the fault: `ChessData_3.json: slotsList[2].slotPosition: "y" is a string, expected a number`.
class LevelFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
