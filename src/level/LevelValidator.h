#pragma once
#include <string>
#include <vector>

#include "level/ChessData.h"

// One way a level breaks what the board relies on. A caller shows it as "<subject>: <problem>",
// for example `slotsList[4] at (0.5, 0, -3): gate in the exit row`.
struct LevelFault {
    std::string subject;  // "humanCount", "slotsList[4] at (0.5, 0, -3)", "obstaclesList[0] at (1, 0, -4)"
    std::string problem;
    bool operator==(const LevelFault&) const = default;
};

// What a well-formed level must also meet to play as intended: humanCount counts every colour of every
// cell; every normal cell has exactly one colour (it only ever supplies its first); no gate stands in the
// exit row (the cells' greatest z) and every gate has a normal cell straight ahead (same x, z exactly 1
// greater); cells and obstacles stand on one unit grid on the ground (y 0; z whole; x whole or half, a
// whole number of units from the first cell's), each on its own point. Returns every fault: humanCount
// first, then the cells in board order, then the obstacles. None means the level is fit to play.
std::vector<LevelFault> ValidateLevel(const ChessData& data);
