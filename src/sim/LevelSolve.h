#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "solver/Difficulty.h"
#include "solver/LiveGame.h"
#include "solver/PlayerModel.h"
#include "solver/Solver.h"

// The author's solve command: the solver's search on the settled model of a level, checked by
// replaying the plan in the simulator. It sits above both, so the solver never needs the simulator.

// A level file decided for the patient player: tap, wait until the board settles, tap again.
struct LevelSolution {
    enum class Verdict { Winnable, Unwinnable, Unknown, Refused };
    Verdict verdict = Verdict::Unknown;
    std::vector<PlanStep> plan;
    std::string tapScript;  // the plan as `mealtide sim --taps` reads it
    size_t statesSearched = 0;
    Difficulty difficulty;
    std::optional<PlayerRating> rating;  // for a winnable level when the request asked for it
    double seconds = 0;
    // Why a found plan is not reported, when that happens; why the game refuses a refused level.
    std::string note;
};

const char* VerdictName(LevelSolution::Verdict verdict);

struct SolveRequest {
    std::string levelText;
    int levelNumber = 0;     // decides the spots in play and the shelf layout
    double limitSeconds = 60;
    // Called about once a second while the search runs: states searched so far, seconds spent.
    std::function<void(size_t, double)> progress;
    std::string fileName = "level";  // names the level in a refusal
    int ratePlays = 0;  // above 0: a winnable level is rated too, by that many plays per player
};

// Reads the level's geometry from the real scene, searches the settled model, and replays a plan it
// found through the simulator before reporting it: a reported plan has won in the real game. A level
// the level checks refuse is Refused, unsearched: the game builds no board from it.
LevelSolution SolveLevel(const SolveRequest& request);

// Solves the requests on up to `jobs` threads at once, each level on one thread with engines of its
// own, so that every solution is the one SolveLevel finds alone. Each goes to `solved` on the
// calling thread, in the requests' order, as soon as it and every one before it are done; `solved`
// returning false stops the rest (levels still searching are cut short). A solve that threw throws
// here, in its turn. Progress is called on the thread that solves the level.
void SolveLevels(const std::vector<SolveRequest>& requests, int jobs,
                 const std::function<bool(size_t, const LevelSolution&)>& solved);

// The level at its start, its cells, spots and columns read from the real scene.
LiveGame LevelAtStart(const std::string& levelText, int levelNumber);

// The plan as tap script lines "T@X,Z", each tap half a frame before the frame it must land in.
std::string TapScriptOf(const std::vector<PlanStep>& plan, const ModelLevel& level);

// Plays the tap script on the level in the simulator: true when every tap released a customer and
// the level was won. The report's outcome goes to outcome.
bool ReplayWins(const std::string& levelText, int levelNumber, const std::string& tapScript, std::string* outcome = nullptr);
