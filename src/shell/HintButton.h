#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "solver/PlanFollower.h"

// The play screen's Hint button. Pressed, it waits until the board has settled and then asks the
// solver for a winning plan from where the board stands: the hand points at the customer to tap
// next, or, when no order of taps can win any more, a note says so and offers to try again. The
// search runs a few settled states per frame, so the game keeps its frame rate while it thinks.
class HintButton : public engine::Behaviour {
public:
    // References, set by the scene.
    engine::Ref<engine::GameObject> noWinNote;  // "No way to win from here" with a try-again button

    HintButton();
    void OnClick_Hint();
    // The note's try-again button: hides the note and starts the level again.
    void OnClick_TryAgain();
    bool thinking() const { return pending_; }

protected:
    void Update() override;

private:
    PlanFollower follower_;
    const void* board_ = nullptr;
    uint64_t boardFrame_ = 0;
    bool pending_ = false;
};
