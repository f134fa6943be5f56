#include "solver/PlanHint.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "play/LevelController.h"

namespace {
// About a tenth of a millisecond each (bench_solver): sixteen a frame keep the frame rate. Searched
// for, a hint on the hardest shipped level comes within about twenty seconds, on most within one;
// at a level's start its stored plan answers at once. A search that has not ended after this many
// states gives no hint.
constexpr size_t kStatesPerFrame = 16;
constexpr size_t kSearchStates = 20000;
}  // namespace

PlanHint::PlanHint() : follower_(kStatesPerFrame, kSearchStates) {}

bool PlanHint::NewAttempt() {
    LevelController& game = LevelController::Instance();
    if (!follower_.WatchAttempt(game)) return false;
    board_ = game.board.get();
    return true;
}

HintSource::Answer PlanHint::Advise() {
    LevelController& game = LevelController::Instance();
    if (!game.board || game.board.get() != board_) return {};
    const PlanFollower::Answer answer = follower_.Advise(game, follower_.NextTapFrame());
    switch (answer.advice) {
        case PlanFollower::Advice::Wait: return {};
        case PlanFollower::Advice::Tap: return {Advice::Tap, answer.cell->transform().position()};
        case PlanFollower::Advice::NoWin:
        case PlanFollower::Advice::Undecided: break;
    }
    return {Advice::NoHint};
}
