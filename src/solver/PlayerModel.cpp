#include "solver/PlayerModel.h"

#include <random>
#include <string>
#include <unordered_map>

#include "solver/Difficulty.h"

namespace {

// Boards the look-ahead remembers at most; past that it forgets them all and works them out again,
// with the same answers, so that a long level's plays need no more memory than a short one's.
constexpr size_t kRemembered = 200'000;

// The look-ahead of one level's plays: whether a board survives the next taps, remembered by board
// and depth (the plays of one level meet the same boards again and again).
class Lookahead {
public:
    explicit Lookahead(const SettledModel& model) : model_(model) {}

    // Whether the tap neither loses nor leads within depth further taps to a loss or a board where
    // nobody can leave.
    bool Survives(const TapResult& result, int depth) {
        if (result.outcome == TapOutcome::Won) return true;
        if (result.outcome != TapOutcome::Settled) return false;
        return Alive(result.next, depth);
    }

private:
    bool Alive(const ModelState& state, int depth) {
        if (depth == 0) return !model_.Releasable(state).empty();
        const std::string key = state.Key() + static_cast<char>(depth);
        if (const auto known = alive_.find(key); known != alive_.end()) return known->second;
        bool alive = false;
        for (int cell : model_.Releasable(state))
            if ((alive = Survives(model_.Tap(state, cell), depth - 1))) break;
        if (alive_.size() >= kRemembered) alive_.clear();
        alive_.emplace(key, alive);
        return alive;
    }

    const SettledModel& model_;
    std::unordered_map<std::string, bool> alive_;
};

}  // namespace

double LookaheadWinShare(const SettledModel& model, const ModelState& start, int lookahead, int plays, uint32_t seed) {
    if (plays <= 0) return 0;
    if (start.customersLeft <= 0) return 1;
    std::mt19937 random(seed);
    Lookahead ahead(model);
    int won = 0;
    for (int play = 0; play < plays; ++play) {
        ModelState state = start;
        for (;;) {
            std::vector<TapResult> safe;
            std::vector<TapResult> served;
            for (int cell : model.Releasable(state)) {
                TapResult result = model.Tap(state, cell);
                if (!ahead.Survives(result, lookahead - 1)) continue;
                (FoodAtFront(state, cell) ? served : safe).push_back(std::move(result));
            }
            if (!served.empty()) safe = std::move(served);
            if (safe.empty()) break;
            TapResult& taken = safe[std::uniform_int_distribution<size_t>(0, safe.size() - 1)(random)];
            if (taken.outcome == TapOutcome::Won) {
                ++won;
                break;
            }
            state = std::move(taken.next);
        }
    }
    return static_cast<double>(won) / plays;
}

Traps TrapsAlong(const SettledModel& model, const std::vector<PlanStep>& plan, const std::vector<ModelState>& line,
                 size_t statesPerProof) {
    Traps traps;
    for (size_t step = 0; step < plan.size() && step < line.size(); ++step) {
        for (int cell : model.Releasable(line[step])) {
            if (cell == plan[step].cell) continue;
            const TapResult result = model.Tap(line[step], cell);
            if (result.outcome == TapOutcome::Won || result.outcome == TapOutcome::Refused) continue;
            if (result.outcome == TapOutcome::Lost) {
                ++traps.traps;
                continue;
            }
            Solver solver(model, result.next);
            switch (solver.Step(statesPerProof)) {
                case Solver::Verdict::Unwinnable: ++traps.traps; break;
                case Solver::Verdict::Searching: ++traps.undecided; break;
                case Solver::Verdict::Winnable: break;
            }
        }
    }
    return traps;
}

PlayerRating RatePlayers(const SettledModel& model, const ModelState& start, const Solver& solved, int plays, uint32_t seed) {
    PlayerRating rating;
    for (int k = 1; k <= PlayerRating::kLookaheads; ++k)
        rating.winShare[static_cast<size_t>(k - 1)] = LookaheadWinShare(model, start, k, plays, seed);
    rating.traps = TrapsAlong(model, solved.plan(), solved.expected(), kStatesPerTrapProof);
    return rating;
}
