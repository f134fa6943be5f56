/*
 * Plays a level out many times from one start state on the settled model and averages the results.
 * Each turn narrows the releasable cells with FoodAtFront, draws one and carries the model's next
 * state forward until the outcome is no longer Settled.
 */
#include "solver/Difficulty.h"

#include <random>

// The cell should hold a customer: an empty one, kNoColour, would match the front of an empty
// column.
bool FoodAtFront(const ModelState& state, int cell) {
    for (const auto& column : state.columns)
        if (column[0] == state.occupant[static_cast<size_t>(cell)]) return true;
    return false;
}

Difficulty RandomPatientPlays(const SettledModel& model, const ModelState& start, int plays, uint32_t seed) {
    Difficulty difficulty;
    // Both values are divisors below, so neither may be zero.
    if (plays <= 0 || start.customersLeft <= 0) return difficulty;
    std::mt19937 random(seed);
    int lost = 0;
    double unserved = 0;
    for (int play = 0; play < plays; ++play) {
        ModelState state = start;
        bool won = false;
        for (;;) {
            std::vector<int> cells = model.Releasable(state);
            if (cells.empty()) break;  // nobody can leave any more: as good as lost
            std::vector<int> served;
            for (int cell : cells)
                if (FoodAtFront(state, cell)) served.push_back(cell);
            if (!served.empty()) cells = served;
            const int cell = cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(random)];
            const TapResult result = model.Tap(state, cell);
            state = result.next;
            if (result.outcome != TapOutcome::Settled) {
                won = result.outcome == TapOutcome::Won;
                break;
            }
        }
        if (!won) ++lost;
        // A lost play that leaves 5 of 20 customers adds 0.25.
        unserved += won ? 0 : static_cast<double>(state.customersLeft) / start.customersLeft;
    }
    difficulty.lossShare = static_cast<double>(lost) / plays;
    difficulty.unservedShare = unserved / plays;
    return difficulty;
}
