#include "solver/PlanHint.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "play/LevelController.h"

namespace {
// The search takes its share of each frame in slices of a few states (a few microseconds each,
// bench_solver), so the frame rate holds. On the stored plan the hint answers at
// once; off it, from positions reached on the shipped levels, the search ends within half a second
// of frames, on the desktop and in the browser (BM_HintFromReachedPositions, make web-hint-answers).
constexpr size_t kStatesPerSlice = 16;
}  // namespace

PlanHint::PlanHint(double searchSecondsPerFrame)
    : follower_(kStatesPerSlice, kSearchStates, searchSecondsPerFrame, kTranspositions) {}

bool PlanHint::NewAttempt() {
    // Asked every frame by the Hint button, so the follower watches the game here.
    LevelController& game = LevelController::Instance();
    follower_.WatchArrivals(game);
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
