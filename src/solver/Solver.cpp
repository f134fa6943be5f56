/*
 * Searches depth first for a sequence of taps that wins the level. The constructor packs the start
 * into slot 0 of states_ and expands it; Step then follows the most promising child of the top
 * node and drops exhausted nodes, and Found turns the stack into the plan. children_ and states_
 * grow and shrink with the stack, while seen_ keeps the states already reached. A search across
 * phases that finds no win is repeated with exact keys before the level is called unwinnable.
 */
#include "solver/Solver.h"

#include <algorithm>

namespace {

// Lower is more promising: the level won, then fewer spots held, then fewer items still wanted by
// those holding spots, then more customers gone.
std::tuple<int, int, int, int> PromiseOf(TapOutcome outcome, const ModelState& next) {
    if (outcome == TapOutcome::Won) return {0, 0, 0, 0};
    int held = 0;
    int wanted = 0;
    for (const SpotCustomer& spot : next.spots) {
        if (spot.colour == kNoColour) continue;
        ++held;
        // Tuples compare from the left: two holders with 1 and 2 items want 2 + 1 = 3, giving {1,
        // 2, 3, customersLeft}.
        wanted += 3 - spot.held;
    }
    return {1, held, wanted, next.customersLeft};
}

}  // namespace

Solver::Solver(const SettledModel& model, ModelState start, Transpositions transpositions)
    : model_(model),
      transpositions_(transpositions),
      packing_(model.level()),
      seen_(transpositions == Transpositions::Exact ? packing_.keySize() : packing_.keySizeAcrossPhases()) {
    if (SomeoneWalledIn(start)) {
        // Step returns this verdict at once, with nothing packed or expanded.
        verdict_ = Verdict::Unwinnable;
        return;
    }
    states_.resize(packing_.size());
    packing_.Pack(start, PackedAt(0));
    seen_.Insert(PackedAt(0));
    Expand(0);
}

bool Solver::SomeoneWalledIn(const ModelState& start) const {
    // Alone on the board, every customer still to come must have a way out; a gate's customers come
    // onto its cell ahead, and a gate without one never lets them out.
    const ModelLevel& level = model_.level();
    std::vector<int8_t> alone(level.cells.size(), kNoColour);
    auto walledIn = [&](int cell) {
        // The customer stands on the board just for the ExitWay call; clearing the cell afterwards
        // keeps the next check alone too.
        alone[static_cast<size_t>(cell)] = 0;
        const bool stuck = model_.ExitWay(alone, cell).empty();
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

void Solver::Expand(uint32_t state) {
    ++searched_;
    // Works on an unpacked copy, because resizing states_ below may move the packed one.
    packing_.Unpack(PackedAt(state), current_);
    const uint32_t first = static_cast<uint32_t>(children_.size());
    model_.ReleasableInto(current_, releases_);
    for (const SettledModel::Release& release : releases_) {
        const int cell = release.cell;
        const TapOutcome outcome = model_.TapInto(current_, release, next_);
        if (outcome == TapOutcome::Refused || outcome == TapOutcome::Lost) continue;
        // Slot 0 belongs to the start, hence the + 1. A duplicate adds no child, so the next
        // release reuses its slot.
        const uint32_t index = static_cast<uint32_t>(children_.size()) + 1;
        states_.resize((index + 1) * packing_.size());
        packing_.Pack(next_, PackedAt(index));
        if (outcome == TapOutcome::Settled && !seen_.Insert(PackedAt(index))) continue;
        children_.push_back({cell, outcome, PromiseOf(outcome, next_), index});
    }
    states_.resize((children_.size() + 1) * packing_.size());
    // Sorting moves the children but not their packed states, so each child carries its slot
    // index.
    std::stable_sort(children_.begin() + first, children_.end(),
                     [](const Child& a, const Child& b) { return a.promise < b.promise; });
    stack_.push_back({state, first, static_cast<uint32_t>(children_.size()), first});
}

void Solver::Found(const Child& last) {
    plan_.clear();
    expected_.clear();
    for (const Node& node : stack_) {
        ModelState state;
        packing_.Unpack(PackedAt(node.state), state);
        // Step has already moved next past the child being followed, so that child is at next - 1.
        // The frame is that of the state before the tap.
        plan_.push_back({children_[node.next - 1].cell, state.frame});
        expected_.push_back(std::move(state));
    }
    expected_.emplace_back();
    packing_.Unpack(PackedAt(last.state), expected_.back());
    verdict_ = Verdict::Winnable;
    stack_.clear();
    children_.clear();
    states_.clear();
}

Solver::Verdict Solver::Step(size_t nodeBudget) {
    size_t expanded = 0;
    while (verdict_ == Verdict::Searching && expanded < nodeBudget) {
        if (stack_.empty()) {
            if (transpositions_ == Transpositions::AcrossPhasesFirst) {
                // No win found across phases: the exact search from the start decides.
                transpositions_ = Transpositions::Exact;
                seen_ = PackedKeySet(packing_.keySize());
                // Slot 0 still holds the start, as trimming keeps one slot more than there are
                // children.
                seen_.Insert(PackedAt(0));
                Expand(0);
                continue;
            }
            verdict_ = Verdict::Unwinnable;
            break;
        }
        Node& top = stack_.back();
        if (top.next >= top.end) {
            children_.resize(top.firstChild);
            states_.resize((children_.size() + 1) * packing_.size());
            stack_.pop_back();
            continue;
        }
        // Copied, since Expand appends to children_ and may move its elements.
        const Child child = children_[top.next++];
        if (child.outcome == TapOutcome::Won) {
            Found(child);
            break;
        }
        Expand(child.state);
        ++expanded;
    }
    return verdict_;
}
