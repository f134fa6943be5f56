#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/SettledModel.h"
#include "solver/Solver.h"

// Players nearer to people than random taps, for measuring how hard a level is.
//
// The looking-ahead player: once the board has settled, it tries every customer that can leave and
// each way the next taps could go, up to `lookahead` taps deep, and taps one at random among those
// whose tap does not lose within that horizon (some continuation of them neither loses nor leaves
// nobody able to leave), preferring, as the patient player does, those whose food stands at a
// column's front. When every tap loses within the horizon the play is lost. The plays are drawn from
// a fixed seed, so a level always gets the same figures.
double LookaheadWinShare(const SettledModel& model, const ModelState& start, int lookahead, int plays, uint32_t seed);

// The taps that make the level unwinnable, met along a winning line: at each settled state before a
// tap of the plan, every other customer that could leave is tried, and its tap is a trap when it
// loses or leaves a board the solver proves unwinnable. Proofs that need more than statesPerProof
// settled states are counted undecided, not traps.
struct Traps {
    int traps = 0;
    int undecided = 0;
};
Traps TrapsAlong(const SettledModel& model, const std::vector<PlanStep>& plan, const std::vector<ModelState>& line,
                 size_t statesPerProof);

// A level rated for the looking-ahead players (1, 2 and 3 taps) and its traps along the solver's plan.
struct PlayerRating {
    static constexpr int kLookaheads = 3;
    std::array<double, kLookaheads> winShare{};  // [k - 1]: the share of plays won looking k taps ahead
    Traps traps;
};
inline constexpr size_t kStatesPerTrapProof = 5000;
// `solved` has found its plan from `start`.
PlayerRating RatePlayers(const SettledModel& model, const ModelState& start, const Solver& solved, int plays = 200,
                         uint32_t seed = 1);
