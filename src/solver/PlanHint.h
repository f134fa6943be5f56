#pragma once
#include "screens/HintSource.h"
#include "solver/PlanFollower.h"

// The Hint button's answers: the plan follower on the level controller's attempt, searching a slice
// of each frame, so the game keeps its frame rate while it thinks.
class PlanHint : public HintSource {
public:
    // 12 ms of each frame at 60 frames a second.
    static constexpr double kSearchSecondsPerFrame = 0.012;
    // A search that has not ended after this many states gives no hint.
    static constexpr size_t kSearchStates = 400000;
    // A hint needs a winning line, not a proof of one: most are found sooner across phases.
    static constexpr Solver::Transpositions kTranspositions = Solver::Transpositions::AcrossPhasesFirst;

    explicit PlanHint(double searchSecondsPerFrame = kSearchSecondsPerFrame);
    bool NewAttempt() override;
    Answer Advise() override;

private:
    PlanFollower follower_;
    const void* board_ = nullptr;  // the board of the attempt last noticed
};
