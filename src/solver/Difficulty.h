#pragma once
#include <cstdint>

#include "solver/SettledModel.h"

// How hard a level is for a patient player who taps at random but sensibly: each play, once the
// board has settled, taps a customer chosen uniformly among those that can leave and whose food
// stands at a column's front (among all that can leave when there is none), until the level is won
// or lost. The plays are drawn from a fixed seed, so a level always gets the same figures.
struct Difficulty {
    double lossShare = 0;      // the share of plays that do not win
    double unservedShare = 0;  // the share of the level's customers such a play leaves unserved, on average
};

Difficulty RandomPatientPlays(const SettledModel& model, const ModelState& start, int plays = 200, uint32_t seed = 1);

// Whether the food of the customer on the cell stands at the front of a column.
bool FoodAtFront(const ModelState& state, int cell);
