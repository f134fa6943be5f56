#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_set>
#include <string>
#include <vector>

#include "solver/SettledModel.h"

// One tap of a plan: the cell to tap and the frame (since the board was built) it lands in.
struct PlanStep {
    int cell = 0;
    int frame = 0;
};

// Looks for a winning order of taps, each made on the first frame after the board has settled,
// depth first, the most promising tap first, never visiting a settled state twice. It can run in
// slices (Step) so that a running game spreads the work over frames.
class Solver {
public:
    enum class Verdict { Searching, Winnable, Unwinnable };

    Solver(const SettledModel& model, ModelState start);
    // Expands up to nodeBudget settled states; Searching while the search is not done.
    Verdict Step(size_t nodeBudget);
    Verdict verdict() const { return verdict_; }
    // The winning plan once the verdict is Winnable.
    const std::vector<PlanStep>& plan() const { return plan_; }
    // The settled state expected before each tap of the plan, and the final one after the last.
    const std::vector<ModelState>& expected() const { return expected_; }
    size_t statesSearched() const { return searched_; }

private:
    struct Child {
        int cell;
        TapResult result;
    };
    struct Node {
        ModelState state;
        std::vector<Child> children;
        size_t next = 0;
    };
    void Expand(const ModelState& state);
    // A customer, or one still to come, that could not leave even from an empty board.
    bool SomeoneWalledIn(const ModelState& start) const;
    void Found(const Child& last);

    const SettledModel& model_;
    std::vector<Node> stack_;
    std::unordered_set<std::string> seen_;
    std::vector<PlanStep> plan_;
    std::vector<ModelState> expected_;
    Verdict verdict_ = Verdict::Searching;
    size_t searched_ = 0;
};
