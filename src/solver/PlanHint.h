#pragma once
#include "screens/HintSource.h"
#include "solver/PlanFollower.h"

// The Hint button's answers: the plan follower on the level controller's attempt, searching a few
// settled states per frame, so the game keeps its frame rate while it thinks.
class PlanHint : public HintSource {
public:
    PlanHint();
    bool NewAttempt() override;
    Answer Advise() override;

private:
    PlanFollower follower_;
    const void* board_ = nullptr;  // the board of the attempt last noticed
};
