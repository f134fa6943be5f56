#pragma once
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "solver/PackedStates.h"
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
    // Which settled states the search takes for one it has seen.
    enum class Transpositions {
        // Those the same in all that decides their future, the frame's phase included.
        Exact,
        // First a search that also takes those differing only in the frame's phase for one: it may
        // pass a win by (a state met again at another phase is not searched again) but finds most
        // wins in about half the states, and a plan it finds wins all the same. Only where it finds
        // none does the exact search follow, so that Unwinnable is still proven.
        AcrossPhasesFirst,
    };

    Solver(const SettledModel& model, ModelState start, Transpositions transpositions = Transpositions::Exact);
    // Expands up to nodeBudget settled states; Searching while the search is not done.
    Verdict Step(size_t nodeBudget);
    Verdict verdict() const { return verdict_; }
    // The winning plan once the verdict is Winnable.
    const std::vector<PlanStep>& plan() const { return plan_; }
    // The settled state expected before each tap of the plan, and the final one after the last.
    const std::vector<ModelState>& expected() const { return expected_; }
    size_t statesSearched() const { return searched_; }

private:
    using Promise = std::tuple<int, int, int, int>;
    // A tap from a node's state that neither lost nor met a state seen before; its state is the
    // packed state of that index in states_.
    struct Child {
        int cell;
        TapOutcome outcome;
        Promise promise;
        uint32_t state;
    };
    // A settled state on the search's path, its children children_[firstChild, end), the next one
    // to try at firstChild + next. The children of the nodes on the path sit one after another,
    // and so do their packed states: the start's is state 0, child i's is state i + 1.
    struct Node {
        uint32_t state;
        uint32_t firstChild;
        uint32_t end;
        uint32_t next;
    };
    uint8_t* PackedAt(uint32_t index) { return states_.data() + index * packing_.size(); }
    void Expand(uint32_t state);
    // A customer, or one still to come, that could not leave even from an empty board.
    bool SomeoneWalledIn(const ModelState& start) const;
    void Found(const Child& last);

    const SettledModel& model_;
    Transpositions transpositions_;
    StatePacking packing_;
    std::vector<Node> stack_;
    std::vector<Child> children_;
    std::vector<uint8_t> states_;
    PackedKeySet seen_;
    // Working states and releases of Expand, kept to spare allocations.
    ModelState current_;
    ModelState next_;
    std::vector<SettledModel::Release> releases_;
    std::vector<PlanStep> plan_;
    std::vector<ModelState> expected_;
    Verdict verdict_ = Verdict::Searching;
    size_t searched_ = 0;
};
