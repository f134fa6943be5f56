#pragma once
#include "engine/Math.h"

// Where the Hint button gets its answers, set by the scene: the solver's plan follower on the level
// in play (solver/PlanHint).
class HintSource {
public:
    enum class Advice {
        Wait,    // the board is still moving, or the search is still running
        Tap,     // tap the customer standing at tapPoint
        NoHint,  // no order of taps wins from here, or the search gave up
    };
    struct Answer {
        Advice advice = Advice::Wait;
        engine::Vec3 tapPoint{0, 0, 0};
    };

    virtual ~HintSource() = default;
    // Asked every frame: whether an attempt began since the last call, so that a question about an
    // earlier attempt has no answer any more.
    virtual bool NewAttempt() = 0;
    // The hint from where the board of the attempt last noticed stands.
    virtual Answer Advise() = 0;
};
