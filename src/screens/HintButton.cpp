#include "screens/HintButton.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/LevelController.h"
#include "presentation/HandPointer.h"
#include "screens/ScreenSwitcher.h"

namespace {
// About a tenth of a millisecond each (bench_solver): sixteen a frame keep the frame rate. Searched
// for, a hint on the hardest shipped level comes within about twenty seconds, on most within one;
// at a level's start its stored plan answers at once. A search that has not ended after this many
// states gives no hint.
constexpr size_t kStatesPerFrame = 16;
constexpr size_t kSearchStates = 20000;
}  // namespace

HintButton::HintButton() : follower_(kStatesPerFrame, kSearchStates) {}

void HintButton::AskForHint() {
    NoticeNewBoard();
    StopCoroutine(thinking_);
    thinking_ = StartCoroutine(Think());
}

void HintButton::TryAgain() {
    if (noWinNote) noWinNote->SetActive(false);
    ScreenSwitcher::Instance().TryAgain();
}

void HintButton::Update() { NoticeNewBoard(); }

void HintButton::NoticeNewBoard() {
    LevelController& game = LevelController::Instance();
    if (!follower_.WatchAttempt(game)) return;
    // A new attempt: a question about the last one has no answer any more.
    board_ = game.board.get();
    StopCoroutine(thinking_);
    if (noWinNote) noWinNote->SetActive(false);
}

engine::Task HintButton::Think() {
    LevelController& game = LevelController::Instance();
    PlanFollower::Answer answer;
    while (!game.board || game.board.get() != board_ ||
           (answer = follower_.Advise(game, follower_.NextTapFrame())).advice == PlanFollower::Advice::Wait)
        co_await engine::NextFrame();
    if (answer.advice == PlanFollower::Advice::Tap)
        HandPointer::Instance().PointAt(answer.cell->transform().position());
    else if (noWinNote)
        noWinNote->SetActive(true);
    thinking_ = {};
}
