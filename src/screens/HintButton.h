#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "screens/HintSource.h"

// The play screen's Hint button. Pressed, it waits until the board has settled and then asks its
// source for a winning plan from where the board stands: the hand points at the customer to tap
// next, or, when no order of taps can win any more, a note says so and offers to try again.
class HintButton : public engine::Behaviour {
public:
    // References, set by the scene.
    engine::Ref<engine::GameObject> noWinNote;  // "No way to win from here" with a try-again button
    std::unique_ptr<HintSource> source;

    void AskForHint();
    // The note's try-again button: hides the note and starts the level again.
    void TryAgain();

protected:
    void Update() override;

private:
    // Asks the source every frame until it answers. As a frame task it also keeps a still window
    // stepping at the full frame rate, which an idle window would otherwise slow to a few a second.
    engine::Task Think();
    // Forgets a question about an earlier attempt; also on a click that comes before this frame's Update.
    void NoticeNewBoard();

    engine::Coroutine thinking_;
};
