#pragma once
#include <optional>
#include <vector>

#include "level/LevelData.h"
#include "solver/SettledModel.h"

class LevelController;
class Cell;
class SpotArrivals;
class SpotArrivals;

// The settled model of the level the running game plays, read from its scene objects.
struct LiveGame {
    ModelLevel level;
    ModelState state;
    std::vector<Cell*> cells;  // the board's cells, in the model's cell order

    // The level of the running attempt as its record describes it (queues, supply and customer
    // count from the record; cells, spots and columns where the scene put them), in its start state.
    static LiveGame AtStart(LevelController& game, const LevelData& record);
    // The attempt as it stands now, when its board has settled: nobody walks, no column moves, no
    // gate is about to release. The queues and supply are what is left of them. nextTapFrame is
    // the frame, counted from the frame the board was built, at which a tap now would land. None
    // while something still moves, or when there is no board. The order in which the waiting
    // customers ask the shelf is the arrivals' where given, else the spots' order.
    static std::optional<LiveGame> Settled(LevelController& game, int nextTapFrame, const SpotArrivals* arrivals = nullptr);
    // The same read into live, whose lists are refilled in place (a reader asking every frame makes
    // none anew); false where Settled gives none, and live is then of no use.
    static bool ReadSettled(LevelController& game, int nextTapFrame, LiveGame& live, const SpotArrivals* arrivals = nullptr);
};
