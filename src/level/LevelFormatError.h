#pragma once
#include <stdexcept>
#include <string>

// A level file or level folder that does not hold well-formed levels. The message names the file
// (or folder) and the fault: `LevelData_3.json: cells[2].cellPosition: "y" is a string, expected a number`.
class LevelFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
