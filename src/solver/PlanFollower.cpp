#include "solver/PlanFollower.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "board/Board.h"
#include "engine/Engine.h"
#include "play/LevelController.h"
#include "solver/GameFrames.h"

namespace {
constexpr double kModelFramesPerSecond = 60;  // the settled model's fixed step
}  // namespace

PlanFollower::PlanFollower(size_t statesPerCall, size_t searchLimit)
    : statesPerCall_(statesPerCall), searchLimit_(searchLimit) {}

PlanFollower::PlanFollower(size_t statesPerCall, size_t searchLimit, double secondsPerCall,
                           Solver::Transpositions transpositions)
    : statesPerCall_(statesPerCall), searchLimit_(searchLimit), secondsPerCall_(secondsPerCall), transpositions_(transpositions) {}

PlanFollower::~PlanFollower() = default;

// Moves next_ forward to the first expected state that equals the board, never back. When it
// returns true, plan_[next_] is a valid step; an empty or finished plan gives false.
bool PlanFollower::FollowsPlan(const LiveGame& live) {
    // A player who took the advice has moved the game one or more taps along the plan.
    for (size_t i = next_; i < plan_.size(); ++i) {
        // SameGame leaves frame numbers out, so a player who taps later than planned still counts
        // as following the plan.
        if (!SameGame(level_, expected_[i], live.level, live.state)) continue;
        next_ = i;
        return true;
    }
    return false;
}

void PlanFollower::OfferPlan(LevelController& game, const std::vector<engine::Vec2>& boardPoints) {
    ForgetIfNewBoard(game);
    offered_.assign(boardPoints.begin(), boardPoints.end());
}

bool PlanFollower::WatchAttempt(LevelController& game) {
    if (game.board.get() == watchedBoard_) return false;
    watchedBoard_ = game.board.get();
    boardSeenAt_ = engine::time().time();
    // A follower that starts watching late (a Hint button shown after the board was built) counts
    // the frames it missed at the model's step.
    if (game.board && game.board->FramesSinceBuilt() > 1)
        boardSeenAt_ -= static_cast<double>(game.board->FramesSinceBuilt() - 1) / kModelFramesPerSecond;
    // A plan stored for the level spares the search while the player keeps to it.
    const size_t level = static_cast<size_t>(game.levelIndex);
    if (watchedBoard_ && level < game.levelPlans.size() && !game.levelPlans[level].empty())
        OfferPlan(game, game.levelPlans[level]);
    return true;
}

void PlanFollower::Prepare(LevelController& game) {
    ForgetIfNewBoard(game);
    const size_t level = static_cast<size_t>(game.levelIndex);
    if (prepared_ || !game.board || level >= game.levelPlans.size() || game.levelPlans[level].empty()) return;
    // Until the frame after the cells made their customers, the board reads as empty.
    if (game.board->FramesSinceBuilt() <= static_cast<uint64_t>(GameFrames::kCellsSetUp)) return;
    // A tap made now would land in the next frame.
    const int nextTapFrame = static_cast<int>(game.board->FramesSinceBuilt()) + 1;
    if (!LiveGame::ReadSettled(game, nextTapFrame, live_)) return;
    prepared_ = true;
    OfferPlan(game, game.levelPlans[level]);
    AdoptOffered(live_);
    // The attempt has not started: its start is checked again when it does.
    plan_.clear();
    offered_.clear();
}

void PlanFollower::WatchArrivals(LevelController& game) {
    arrivals_.Watch(game);
    watchingArrivals_ = true;
}

int PlanFollower::NextTapFrame() const {
    // The board was built in the frame before it was seen; a tap made now lands in the next frame.
    const double frames = std::round((engine::time().time() - boardSeenAt_) * kModelFramesPerSecond);
    return static_cast<int>(frames) + 2;
}

void PlanFollower::ForgetIfNewBoard(LevelController& game) {
    if (game.board.get() == board_) return;
    board_ = game.board.get();
    plan_.clear();
    offered_.clear();
    search_.reset();
    hopeless_ = false;
    prepared_ = false;
}

bool PlanFollower::AdoptOffered(const LiveGame& live) {
    if (!planModel_ || planModel_->level() != live.level) planModel_ = std::make_unique<SettledModel>(live.level);
    const SettledModel& model = *planModel_;
    plan_.clear();
    size_t expected = 0;
    // Into the states kept from the last check, so that their lists keep their room.
    const auto expect = [&](const ModelState& state) {
        if (expected < expected_.size()) expected_[expected] = state;
        else expected_.push_back(state);
        ++expected;
    };
    ModelState* state = &checkStates_[0];
    ModelState* next = &checkStates_[1];
    *state = live.state;
    for (const engine::Vec2& point : offered_) {
        int cell = -1;
        for (size_t i = 0; i < live.level.cells.size() && cell < 0; ++i) {
            const engine::Vec3& p = live.level.cells[i].position;
            if (p.x == point.x && p.z == point.y) cell = static_cast<int>(i);
        }
        // A tap the model would refuse releases nobody: no customer there, no free spot or no way.
        model.ReleasableInto(*state, releases_);
        const auto release = std::find_if(releases_.begin(), releases_.end(),
                                          [cell](const SettledModel::Release& r) { return r.cell == cell; });
        if (release == releases_.end()) break;
        const TapOutcome outcome = model.TapInto(*state, *release, *next);
        if (outcome == TapOutcome::Refused || outcome == TapOutcome::Lost) break;
        plan_.push_back({cell, state->frame});
        expect(*state);
        std::swap(state, next);
        if (outcome == TapOutcome::Won) {
            expect(*state);
            expected_.resize(expected);
            level_ = model.level();
            planCells_ = live.cells;
            next_ = 0;
            return true;
        }
    }
    plan_.clear();
    return false;
}

PlanFollower::Answer PlanFollower::Advise(LevelController& game, int nextTapFrame) {
    ForgetIfNewBoard(game);
    if (!LiveGame::ReadSettled(game, nextTapFrame, live_, watchingArrivals_ ? &arrivals_ : nullptr)) return {};
    const LiveGame* live = &live_;
    if (!offered_.empty() && plan_.empty() && !search_) {
        AdoptOffered(*live);
        offered_.clear();
    }
    if (FollowsPlan(*live)) return {Advice::Tap, planCells_[static_cast<size_t>(plan_[next_].cell)]};
    if (hopeless_ && SameGame(hopelessLevel_, hopelessFrom_, live->level, live->state)) return {Advice::NoWin, nullptr};

    if (!search_) {
        model_ = std::make_unique<SettledModel>(live->level);
        search_ = std::make_unique<Solver>(*model_, live->state, transpositions_);
        searchCells_ = live->cells;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    Solver::Verdict verdict;
    do verdict = search_->Step(statesPerCall_);
    while (verdict == Solver::Verdict::Searching && search_->statesSearched() < searchLimit_ && spent() < secondsPerCall_);
    if (verdict == Solver::Verdict::Searching) {
        if (search_->statesSearched() < searchLimit_) return {};
        search_.reset();
        return {Advice::Undecided, nullptr};
    }
    if (verdict == Solver::Verdict::Unwinnable) {
        hopeless_ = true;
        hopelessLevel_ = model_->level();
        hopelessFrom_ = live->state;
        search_.reset();
        return {Advice::NoWin, nullptr};
    }
    level_ = model_->level();
    plan_ = search_->plan();
    expected_ = search_->expected();
    planCells_ = searchCells_;
    next_ = 0;
    search_.reset();
    // The search may have taken frames: the game must still stand where the search started.
    if (!FollowsPlan(*live)) return {};
    return {Advice::Tap, planCells_[static_cast<size_t>(plan_[next_].cell)]};
}
