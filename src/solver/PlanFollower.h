#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "solver/LiveGame.h"
#include "solver/Solver.h"
#include "solver/SpotArrivals.h"

class LevelController;
class Cell;

// Follows a winning plan of the solver through a running game: once the board has settled it names
// the customer to tap next. It keeps the plan while the game meets the states the plan expects and
// searches afresh from the position on the board whenever it does not (a new attempt, a tap of the
// player's own, a waiting customer served in another order). The search runs in slices of a fixed
// number of settled states per call, so a window can spread it over frames.
class PlanFollower {
public:
    enum class Advice {
        Wait,       // the board is still moving, or the search is still running
        Tap,        // tap the cell given
        NoWin,      // no order of taps wins from here
        Undecided,  // the search gave up within its budget
    };
    struct Answer {
        Advice advice = Advice::Wait;
        Cell* cell = nullptr;
    };

    // statesPerCall: settled states searched per call at most; searchLimit: states before giving up.
    explicit PlanFollower(size_t statesPerCall, size_t searchLimit);
    // The same, but a call goes on searching, statesPerCall at a time, until secondsPerCall of the
    // clock have passed: a window's frame gives the search what it can spare, on any machine.
    // Its searches take settled states for ones seen as transpositions says.
    PlanFollower(size_t statesPerCall, size_t searchLimit, double secondsPerCall,
                 Solver::Transpositions transpositions = Solver::Transpositions::Exact);
    ~PlanFollower();

    // nextTapFrame: the frame, counted from the frame the board was built, in which a tap made now lands.
    Answer Advise(LevelController& game, int nextTapFrame);
    // A plan known for the level just started (a stored plan of the solver's, as board points): it is
    // taken, without a search, if the model finds that it wins from the board's start.
    void OfferPlan(LevelController& game, const std::vector<engine::Vec2>& boardPoints);
    // The caller tapped the cell Advise named (the plan also notices by itself, at the next settle).
    void Tapped() { ++next_; }

    // For a follower beside a window's game, called every frame: on a new attempt it offers the
    // level's stored plan (LevelController::levelPlans) and starts the clock of NextTapFrame. Returns
    // whether the attempt is new.
    bool WatchAttempt(LevelController& game);
    // For a follower beside a window's game, called every frame while the loading cover is up: once
    // the board under it has settled, the level's stored plan is adopted once and forgotten again,
    // so that the model it is checked on and every list of the check are there before the attempt
    // starts.
    void Prepare(LevelController& game);
    // For a follower beside a window's game, called every frame: it watches the waiting customers
    // arrive, so that Advise reads the order in which they ask the shelf instead of guessing it.
    void WatchArrivals(LevelController& game);
    // The frame for Advise by WatchAttempt's clock. It runs on game time, since a window steps by
    // measured frame times, not by the model's fixed step.
    int NextTapFrame() const;

private:
    bool FollowsPlan(const LiveGame& live);
    void ForgetIfNewBoard(LevelController& game);
    // Adopts the offered plan if it wins in the model from this settled state: it plays the plan's
    // taps on the plan model into plan_ and expected_.
    bool AdoptOffered(const LiveGame& live);

    size_t statesPerCall_;
    size_t searchLimit_;
    double secondsPerCall_ = 0;
    Solver::Transpositions transpositions_ = Solver::Transpositions::Exact;
    const void* board_ = nullptr;
    const void* watchedBoard_ = nullptr;
    double boardSeenAt_ = 0;  // game time of the first frame after the watched board was built
    ModelLevel level_;  // the level the plan was made on
    std::vector<PlanStep> plan_;
    std::vector<ModelState> expected_;
    size_t next_ = 0;
    std::unique_ptr<SettledModel> model_;
    std::unique_ptr<Solver> search_;
    std::vector<Cell*> searchCells_;
    std::vector<Cell*> planCells_;
    std::vector<engine::Vec2> offered_;
    bool prepared_ = false;  // the stored plan was checked under the loading cover of this board
    // The model offered plans are checked on, kept while the level read stays the same: a new
    // attempt of the level checks its plan without making anything anew.
    std::unique_ptr<SettledModel> planModel_;
    std::vector<SettledModel::Release> releases_;
    std::array<ModelState, 2> checkStates_;  // the check's state before and after a tap
    LiveGame live_;  // the last reading of the game, its lists kept for the next
    SpotArrivals arrivals_;
    bool watchingArrivals_ = false;
    bool hopeless_ = false;  // the last search found no win from the state it started at
    ModelState hopelessFrom_;
    ModelLevel hopelessLevel_;
};
