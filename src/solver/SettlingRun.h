#pragma once
#include <vector>

#include "solver/SettledModel.h"

// The game between two settled moments, played frame by frame as the game's frame tasks would play
// it (SettlingRun.cpp): from a tap, or the level's start, until the board settles, the level is won
// or the loss check finds every spot stuck.

// The state the level settles in before the first tap: usually the start itself; a gate with
// nothing ahead of it to wait for releases first.
ModelState SettleStart(const ModelLevel& level, const ModelState& start);
// Taps the customer on the cell, who leaves along the way given, and plays on until the board
// settles; Refused, with the state unchanged, when no spot is free or the way is empty.
TapResult PlayTap(const ModelLevel& level, const ModelState& state, int cell, std::vector<int> way);
