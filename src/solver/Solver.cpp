/*
 * Runs a depth-first search over settled board states, keeping the current line of play on stack_.
 * The constructor first rules out boards with a walled-in customer, then expands the start. Expand
 * simulates the possible taps from a state and pushes the surviving results as one node; Step
 * takes them in order, going deeper or backing out. A win makes Found read the plan off the stack,
 * while an emptied stack means no winning order was found.
 */
#include "solver/Solver.h"

#include <algorithm>
#include <tuple>

namespace {

// Lower is more promising: the level won, then fewer spots held, then fewer items still wanted by
// those holding spots, then more customers gone.
std::tuple<int, int, int, int> Promise(const TapResult& result) {
    if (result.outcome == TapOutcome::Won) return {0, 0, 0, 0};
    int held = 0;
    int wanted = 0;
    for (const SpotCustomer& spot : result.next.spots) {
        if (spot.colour == kNoColour) continue;
        ++held;
        // Spots holding 1 and 2 items give held = 2 and wanted = 2 + 1 = 3.
        wanted += 3 - spot.held;
    }
    return {1, held, wanted, result.next.customersLeft};
}

}  // namespace

// The model is kept by reference, so it must outlive the solver.
Solver::Solver(const SettledModel& model, ModelState start) : model_(model) {
    if (SomeoneWalledIn(start)) {
        verdict_ = Verdict::Unwinnable;
        return;
    }
    seen_.insert(start.Key());
    Expand(start);
}

bool Solver::SomeoneWalledIn(const ModelState& start) const {
    // Alone on the board, every customer still to come must have a way out; a gate's customers come
    // onto its cell ahead, and a gate without one never lets them out.
    const ModelLevel& level = model_.level();
    std::vector<int8_t> alone(level.cells.size(), kNoColour);
    auto walledIn = [&](int cell) {
        alone[static_cast<size_t>(cell)] = 0;
        const bool stuck = model_.ExitWay(alone, cell).empty();
        // Cleared again so that the next cell is also tested on an empty board.
        alone[static_cast<size_t>(cell)] = kNoColour;
        return stuck;
    };
    for (size_t i = 0; i < level.cells.size(); ++i) {
        const ModelLevel::Cell& cell = level.cells[i];
        if (start.occupant[i] != kNoColour && walledIn(static_cast<int>(i))) return true;
        if (!cell.gate || start.supplied[i] >= cell.queue.size()) continue;
        if (cell.forward < 0 || walledIn(cell.forward)) return true;
    }
    return false;
}

void Solver::Expand(const ModelState& state) {
    ++searched_;
    Node node;
    node.state = state;
    for (int cell : model_.Releasable(state)) {
        TapResult result = model_.Tap(state, cell);
        if (result.outcome == TapOutcome::Refused || result.outcome == TapOutcome::Lost) continue;
        // States are marked when generated, not when expanded, so one reached by two routes stays
        // only under the first. Wins skip this check.
        if (result.outcome == TapOutcome::Settled && !seen_.insert(result.next.Key()).second) continue;
        node.children.push_back({cell, std::move(result)});
    }
    // Step takes children front to back; ties keep the order Releasable gave.
    std::stable_sort(node.children.begin(), node.children.end(),
                     [](const Child& a, const Child& b) { return Promise(a.result) < Promise(b.result); });
    stack_.push_back(std::move(node));
}

void Solver::Found(const Child& last) {
    plan_.clear();
    expected_.clear();
    for (const Node& node : stack_) {
        // Step has already moved next past the child it took, so next = 1 means children[0].
        const Child& taken = node.children[node.next - 1];
        plan_.push_back({taken.cell, node.state.frame});
        expected_.push_back(node.state);
    }
    expected_.push_back(last.result.next);
    verdict_ = Verdict::Winnable;
    // Cleared last, because last refers to a child inside stack_.
    stack_.clear();
}

// Only expansions use up the budget; backing out is free. If the final expansion spends it, the
// verdict stays Searching until another call finds the stack empty.
Solver::Verdict Solver::Step(size_t nodeBudget) {
    size_t expanded = 0;
    while (verdict_ == Verdict::Searching && expanded < nodeBudget) {
        if (stack_.empty()) {
            verdict_ = Verdict::Unwinnable;
            break;
        }
        Node& top = stack_.back();
        if (top.next >= top.children.size()) {
            stack_.pop_back();
            continue;
        }
        const Child& child = top.children[top.next++];
        if (child.result.outcome == TapOutcome::Won) {
            Found(child);
            break;
        }
        const ModelState next = child.result.next;
        // The push in Expand may reallocate stack_, so top must not be used afterwards.
        Expand(next);
        ++expanded;
    }
    return verdict_;
}
