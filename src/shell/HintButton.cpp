#include "shell/HintButton.h"

#include <cmath>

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
constexpr double kModelFramesPerSecond = 60;  // the settled model's fixed step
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
    if (game.chess.get() == board_) return;
    // A new attempt: a question about the last one has no answer any more.
    board_ = game.chess.get();
    boardSeenAt_ = engine::time().time();
    StopCoroutine(thinking_);
    // A plan stored for the level spares the search while the player has not left it.
    const size_t level = static_cast<size_t>(game.levelIndex);
    if (board_ && level < game.levelPlans.size() && !game.levelPlans[level].empty())
        follower_.OfferPlan(game, game.levelPlans[level]);
    if (noWinNote) noWinNote->SetActive(false);
}

int HintButton::NextTapFrame() const {
    // The board was built in the frame before it was seen; a tap made now lands in the next frame.
    const double frames = std::round((engine::time().time() - boardSeenAt_) * kModelFramesPerSecond);
    return static_cast<int>(frames) + 2;
}

engine::Task HintButton::C_Think() {
    MealtideGame& game = MealtideGame::Instance();
    PlanFollower::Answer answer;
    while (!game.chess || game.chess.get() != board_ ||
           (answer = follower_.Advise(game, NextTapFrame())).advice == PlanFollower::Advice::Wait)
        co_await engine::NextFrame();
    if (answer.advice == PlanFollower::Advice::Tap)
        MouseManager::Instance().PointAt(answer.cell->transform().position());
    else if (noWinNote)
        noWinNote->SetActive(true);
    thinking_ = {};
}
