#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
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
    void AskForHint();
    // The note's try-again button: hides the note and starts the level again.
    void TryAgain();

protected:
    void Update() override;

private:
    // Asks the follower every frame until it answers. As a frame task it also keeps a still window
    // stepping at the full frame rate, which an idle window would otherwise slow to a few a second.
    engine::Task Think();
    // Forgets a question about an earlier attempt; also on a click that comes before this frame's Update.
    void NoticeNewBoard();

    PlanFollower follower_;
    const void* board_ = nullptr;
    engine::Coroutine thinking_;
};
