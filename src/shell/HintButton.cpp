#include "shell/HintButton.h"

#include "board/Chess.h"
#include "board/Slot.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/MealtideGame.h"
#include "presentation/MouseManager.h"
#include "shell/UIManager.h"

namespace {
// About a tenth of a millisecond each (bench_solver): sixteen a frame keep the frame rate. Searched
// for, a hint on the hardest shipped level comes within about twenty seconds, on most within one;
// at a level's start its stored plan answers at once. A search that has not ended after this many
// states gives no hint.
constexpr size_t kStatesPerFrame = 16;
constexpr size_t kSearchStates = 20000;
}  // namespace

HintButton::HintButton() : follower_(kStatesPerFrame, kSearchStates) {}

void HintButton::OnClick_Hint() {
    NoticeNewBoard();
    StopCoroutine(thinking_);
    thinking_ = StartCoroutine(C_Think());
}

void HintButton::OnClick_TryAgain() {
    if (noWinNote) noWinNote->SetActive(false);
    UIManager::Instance().OnClick_TryAgain();
}

void HintButton::Update() { NoticeNewBoard(); }

void HintButton::NoticeNewBoard() {
    MealtideGame& game = MealtideGame::Instance();
    if (!follower_.WatchAttempt(game)) return;
    // A new attempt: a question about the last one has no answer any more.
    board_ = game.chess.get();
    StopCoroutine(thinking_);
    if (noWinNote) noWinNote->SetActive(false);
}

engine::Task HintButton::C_Think() {
    MealtideGame& game = MealtideGame::Instance();
    PlanFollower::Answer answer;
    while (!game.chess || game.chess.get() != board_ ||
           (answer = follower_.Advise(game, follower_.NextTapFrame())).advice == PlanFollower::Advice::Wait)
        co_await engine::NextFrame();
    if (answer.advice == PlanFollower::Advice::Tap)
        MouseManager::Instance().PointAt(answer.cell->transform().position());
    else if (noWinNote)
        noWinNote->SetActive(true);
    thinking_ = {};
}
