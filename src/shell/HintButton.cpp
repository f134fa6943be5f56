#include "shell/HintButton.h"

#include "board/Chess.h"
#include "board/Slot.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/MealtideGame.h"
#include "presentation/MouseManager.h"
#include "shell/UIManager.h"

namespace {
// About a tenth of a millisecond each (bench_solver): sixteen a frame keep the frame rate, and a
// hint on the hardest shipped level comes within about twenty seconds, on most within one. A search
// that has not ended after this many states gives no hint.
constexpr size_t kStatesPerFrame = 16;
constexpr size_t kSearchStates = 20000;
}  // namespace

HintButton::HintButton() : follower_(kStatesPerFrame, kSearchStates) {}

void HintButton::OnClick_Hint() { pending_ = true; }

void HintButton::OnClick_TryAgain() {
    if (noWinNote) noWinNote->SetActive(false);
    UIManager::Instance().OnClick_TryAgain();
}

void HintButton::Update() {
    MealtideGame& game = MealtideGame::Instance();
    const uint64_t frame = engine::time().frameCount();
    if (game.chess.get() != board_) {
        board_ = game.chess.get();
        boardFrame_ = frame - 1;  // built during the previous frame's tasks
        pending_ = false;
        if (noWinNote) noWinNote->SetActive(false);
    }
    if (!pending_ || !game.chess) return;
    // A tap made now would land in the next frame.
    const PlanFollower::Answer answer = follower_.Advise(game, static_cast<int>(frame + 1 - boardFrame_));
    switch (answer.advice) {
        case PlanFollower::Advice::Wait: return;
        case PlanFollower::Advice::Tap: MouseManager::Instance().PointAt(answer.cell->transform().position()); break;
        case PlanFollower::Advice::NoWin:
        case PlanFollower::Advice::Undecided:
            if (noWinNote) noWinNote->SetActive(true);
            break;
    }
    pending_ = false;
}
