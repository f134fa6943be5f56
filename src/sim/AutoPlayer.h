#pragma once
#include <optional>

#include "engine/Math.h"

class MealtideGame;

// A simple deterministic player for demos and simulated runs: it taps a customer that can leave
// now, preferring one whose colour stands at a column's front and is not already awaited by a
// customer on a waiting spot, then board order. It is no solver.
class AutoPlayer {
public:
    // The board point (x, z) of the cell to tap now, or none when no customer can leave.
    static std::optional<engine::Vec2> ChooseTap(MealtideGame& game);
    // Where the main camera sees the board point (x, z): the centre of the collider of the cell
    // standing there, or the ground point where no cell stands. Pixels from the bottom-left.
    static engine::Vec2 ScreenPointOf(MealtideGame& game, engine::Vec2 boardPoint);
};
