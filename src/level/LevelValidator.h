#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelData.h"

// One way a level breaks what the board relies on. A caller shows it as "<subject>: <problem>",
// for example `slotsList[4] at (0.5, 0, -3): gate in the exit row`.
struct LevelFault {
    std::string subject;  // "humanCount", "slotsList[4] at (0.5, 0, -3)", "obstaclesList[0] at (1, 0, -4)"
    std::string problem;
    // Plays as it is, only unlike the generator's levels (a normal cell left empty): worth a word to
    // the author, no reason to refuse the level.
    bool warning = false;
    bool operator==(const LevelFault&) const = default;
};

// Colour numbers run from 0 to kColorNumberCount - 1: the scene's colour table (customer materials,
// spot icons, food figures) holds this many, and the generator's largest levels use them all.
inline constexpr int32_t kColorNumberCount = 9;

// Where a board may lie: every x and z within -kMaxCoordinate ... kMaxCoordinate, which keeps every
// row above the exit search's floor (z -100) and every grid number exact in a float. A board spans
// at most kMaxBoardSide columns and as many rows, so no way off it is long enough for the exit
// search to prefer a way through a customer (50) to a clear one.
inline constexpr float kMaxCoordinate = 99;
inline constexpr int32_t kMaxBoardSide = 8;

// What a well-formed level must also meet to play as intended, so that it can neither crash the game
// nor leave a customer that can never leave:
// - size: at most kMaxBoardSide x kMaxBoardSide cells and obstacles, all coordinates in range;
// - customerCount counts every colour of every cell; no normal cell has more than one colour (it only
//   ever supplies its first; one without a colour stays empty: a warning); the level's own list of
//   customer colours, when given, holds the cells' colours (play goes by the cells': a warning);
// - no gate stands in the exit row (the cells' greatest z) and every gate has a normal cell straight
//   ahead (same x, z exactly 1 greater);
// - cells and obstacles stand on one unit grid on the ground (y 0; z whole; x whole or half, a whole
//   number of units from the first cell's), each on its own point;
// - every colour number is in the colour table, and the shelf's supply (colorProductList) holds
//   exactly three items of each colour per customer of that colour;
// - every customer, on a normal cell or queued at a gate, has a way over normal cells (gates and
//   obstacles bar it) to the exit row once the cells between are empty.
// Returns every fault: size, customerCount, the cells in board order, the obstacles, the supply, the
// ways off the board (looked for only once every point is on the grid). None but warnings means
// the level is fit to play. A board too large is reported alone.
std::vector<LevelFault> ValidateLevel(const LevelData& data);
