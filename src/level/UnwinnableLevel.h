#pragma once

#include <string>

// A small level file that passes every level check yet no order of taps can win: four customers of
// colour 0 queue in front of one of colour 1, whose food fills the shelf's fronts, so the four take
// every waiting spot and wait for good. The bot wins every shipped level; this is where a lost
// level is shown (the failure screenshot) and heard (the sound tests).
std::string UnwinnableLevelText();
