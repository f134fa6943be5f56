/*
 * Plays a level forward frame by frame from one state until it settles, is won or is lost. Begin
 * turns the state into working columns and walkers, Tap may add one more walker, Play runs the
 * frames and Result writes the state back, in that order. In each played frame, Frame lists the
 * due tasks and runs them in sequence order; the numbers drawn from counter_ decide who goes first
 * among refills and customers. After each frame LookAhead finds the next one that matters, and
 * SkipTo patches up what the frames between would have changed. frontOf_ and gateReady_ are cached
 * answers, renewed when their inputs change.
 */
#include "solver/SettlingRun.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "customers/CustomerRules.h"
#include "engine/Math.h"
#include "level/LevelData.h"
#include "solver/GameFrames.h"

namespace {

// Counted from the frame Play starts on, so a run covers at most 36000 frames.
constexpr int kSettleLimit = 60 * 600;  // no transition of a real level takes ten minutes

// Frame tasks that exist from the level start run before any customer's within a frame; their
// relative order follows when they were started: loss check, then the columns, then the gates.
constexpr uint64_t kLossCheckSeq = 1;
constexpr uint64_t kColumnSeq = 2;
constexpr uint64_t kGateSeq = 100;
constexpr uint64_t kWaitingSeq = 1000;  // customers already waiting, in their order
// Begin resets counter_ to this, so an entry made during the run sorts after the customers carried
// over, as long as fewer than 1000 of them wait.
constexpr uint64_t kFirstDynamicSeq = 2000;

bool OnLattice(int frame, int first, int period) { return frame >= first && (frame - first) % period == 0; }

// Rounds up to the lattice; a frame already on it is returned unchanged. With first 10 and period
// 6, frame 25 gives 10 + (15 + 5) / 6 * 6 = 28, and frame 22 stays 22.
int NextOnLattice(int frame, int first, int period) {
    if (frame <= first) return first;
    return first + (frame - first + period - 1) / period * period;
}

}  // namespace

SettlingRun::WalkTimes::WalkTimes(const ModelLevel& level)
    : spots(level.spots.size()), columns(level.frontPlaces.size()) {
    // Zero seconds must stay zero frames, because Poll reads 0 as "already there" and then starts
    // no walk.
    const auto framesOf = [](double seconds) { return seconds == 0 ? 0 : FramesFor(seconds); };
    for (const ModelLevel::Cell& cell : level.cells)
        for (const engine::Vec3& spot : level.spots) offBoard.push_back(FramesFor(CustomerRules::WalkSeconds(cell.position, spot)));
    for (const engine::Vec3& spot : level.spots) {
        // A customer keeps its height on the way to an item and back.
        const auto reachOf = [&](size_t c) { return CustomerRules::ReachPoint(level.frontPlaces[c], spot.y); };
        // Each spot adds columns + 1 rows: first the row starting at the spot, then one per reach
        // point. ToItem's index depends on this order.
        for (size_t c = 0; c < columns; ++c) toItem.push_back(framesOf(CustomerRules::WalkSeconds(spot, reachOf(c))));
        for (size_t from = 0; from < columns; ++from)
            for (size_t c = 0; c < columns; ++c) toItem.push_back(framesOf(CustomerRules::WalkSeconds(reachOf(from), reachOf(c))));
        for (size_t c = 0; c < columns; ++c)
            back.push_back(framesOf(reachOf(c) == spot ? 0 : CustomerRules::WalkSeconds(reachOf(c), spot)));
    }
}

// From -1 picks row 0, the spot itself. With 3 columns, spot 1, from 0 and column 2 the index is
// (1 * 4 + 1) * 3 + 2 = 17.
int SettlingRun::WalkTimes::ToItem(int spot, int from, int column) const {
    const size_t start = static_cast<size_t>(from + 1);
    return toItem[(static_cast<size_t>(spot) * (columns + 1) + start) * columns + static_cast<size_t>(column)];
}

SettlingRun::SettlingRun(const ModelLevel& level) : level_(&level), walks_(level) {}

void SettlingRun::Begin(const ModelState& state) {
    const ModelLevel& level = *level_;
    s_ = state;
    counter_ = kFirstDynamicSeq;
    const int places = level.placesPerColumn;
    columns_.clear();
    for (size_t c = 0; c < state.columns.size(); ++c) {
        // Built where it stays, as is each customer: cheaper than a copy of a fresh one.
        Column& column = columns_.emplace_back();
        for (int p = 0; p < places; ++p) column.item[static_cast<size_t>(p)] = state.columns[c][static_cast<size_t>(p)];
        // A state can start between two polls, so the column waits for the first lattice frame not
        // before the state's frame.
        column.nextPoll = NextOnLattice(state.frame, GameFrames::kFirstColumnPoll, GameFrames::kColumnPoll);
    }
    // Has to follow the loop above: the table is rebuilt from columns_ and would otherwise still
    // describe the previous run.
    FrontsChanged();
    std::vector<std::pair<uint64_t, int>>& waiting = ranks_;
    waiting.clear();
    for (size_t i = 0; i < state.spots.size(); ++i)
        if (state.spots[i].colour != kNoColour) waiting.emplace_back(state.spots[i].order, static_cast<int>(i));
    // Pairs compare by order first and then by spot index, so the ranks are the same on each run
    // even if two orders were equal.
    BoardRules::SortStably(waiting.begin(), waiting.end(), std::less<>());
    walkers_.clear();
    for (size_t rank = 0; rank < waiting.size(); ++rank) {
        const int spot = waiting[rank].second;
        Walker& w = walkers_.emplace_back();
        w.spot = spot;
        w.colour = state.spots[static_cast<size_t>(spot)].colour;
        w.held = state.spots[static_cast<size_t>(spot)].held;
        // Waiting customers ask the shelf in the very first frame played, before any entry
        // numbered from counter_.
        w.wake = state.frame;
        w.seq = kWaitingSeq + rank;
        w.loopSeq = w.seq;
    }
}

// Both refusals come before anything is changed, so a refused tap leaves the run as it was. The
// cell must hold a customer, since its colour is read without a check.
bool SettlingRun::Tap(int cell, std::span<const int> way) {
    const int spot = FreeSpot();
    if (spot < 0 || way.empty()) return false;
    Walker& w = walkers_.emplace_back();
    w.spot = spot;
    w.colour = s_.occupant[static_cast<size_t>(cell)];
    w.phase = Walker::Phase::Path;
    w.moving = true;
    // The release uses up a number although nothing here resumes on it. Straight after Begin it
    // takes 2001 and the walk gets 2002.
    ++counter_;  // the release task
    w.seq = ++counter_;  // its walk off the board
    const double seconds = CustomerRules::WaySeconds(way.size() - 1);
    w.wake = s_.frame + FramesFor(seconds);
    w.wayEnd = way.back();
    s_.occupant[static_cast<size_t>(cell)] = kNoColour;
    // The spot is taken as soon as the walk starts, so FreeSpot will not hand it out again while
    // the customer is on its way.
    s_.spots[static_cast<size_t>(spot)].colour = w.colour;
    s_.spots[static_cast<size_t>(spot)].held = 0;
    return true;
}

TapOutcome SettlingRun::Play(int& endFrame) {
    // Computed here rather than in Begin, because a tap may just have emptied the cell a gate is
    // waiting for. Settled and LookAhead both read it.
    gateReady_ = AnyGateCanRelease();
    if (walkers_.empty() && Settled()) {
        // No frame is played, so s_.frame stays put. This keeps the rule of the settled exit below
        // that s_.frame is one past endFrame.
        endFrame = s_.frame - 1;
        return TapOutcome::Settled;
    }
    for (int f = s_.frame; f < s_.frame + kSettleLimit;) {
        // A win or loss reports its frame through endFrame alone; s_.frame keeps the frame the run
        // started on.
        if (const auto outcome = Frame(f)) {
            endFrame = f;
            return *outcome;
        }
        const Outlook outlook = LookAhead(f);
        // Settled with every spot held by a stuck customer: the next loss check ends the level.
        if (!outlook.stuck && outlook.settled) {
            endFrame = f;
            s_.frame = f + 1;
            return TapOutcome::Settled;
        }
        // When next is f + 1 there is nothing to patch, as the tasks have already set their own
        // wakes and polls.
        if (outlook.next > f + 1) SkipTo(outlook.next);
        f = outlook.next;
    }
    endFrame = s_.frame + kSettleLimit;
    s_.frame = endFrame;
    return TapOutcome::Settled;
}

// Replaces the spots with the walkers still present, ranked from 0. Only their relative order is
// kept, so sequence numbers 2011 and 2045 become 0 and 1, and the next Begin turns those into 1000
// and 1001.
void SettlingRun::Result(ModelState& out) {
    for (auto& spot : s_.spots) spot = SpotCustomer{};
    std::vector<std::pair<uint64_t, int>>& order = ranks_;
    order.clear();
    for (size_t i = 0; i < walkers_.size(); ++i)
        if (!walkers_[i].gone) order.emplace_back(walkers_[i].seq, static_cast<int>(i));
    BoardRules::SortStably(order.begin(), order.end(), std::less<>());
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const Walker& w = walkers_[static_cast<size_t>(order[rank].second)];
        s_.spots[static_cast<size_t>(w.spot)] = {w.colour, w.held, static_cast<uint32_t>(rank)};
    }
    s_.columns.resize(columns_.size());
    for (size_t c = 0; c < columns_.size(); ++c) s_.columns[c] = columns_[c].item;
    out = s_;
}

int SettlingRun::FreeSpot() const {
    for (size_t i = 0; i < s_.spots.size(); ++i)
        if (s_.spots[i].colour == kNoColour) return static_cast<int>(i);
    return -1;
}

// A colour beyond the table has not been at any front, and a negative one turns into a huge index;
// both give -1.
int SettlingRun::FrontColumnOf(int colour) const {
    return static_cast<size_t>(colour) < frontOf_.size() ? frontOf_[static_cast<size_t>(colour)] : -1;
}

// Runs from the last column to the first so that the lowest index is written last and wins: with a
// colour at the front of columns 0 and 2, the entry becomes 2 and then 0. The table grows to fit
// the colour but is not shrunk.
void SettlingRun::FrontsChanged() {
    std::fill(frontOf_.begin(), frontOf_.end(), -1);
    for (size_t c = columns_.size(); c-- > 0;) {
        const int8_t front = columns_[c].item[0];
        if (front == kNoColour) continue;
        if (static_cast<size_t>(front) >= frontOf_.size()) frontOf_.resize(static_cast<size_t>(front) + 1, -1);
        frontOf_[static_cast<size_t>(front)] = static_cast<int>(c);
    }
}

std::optional<TapOutcome> SettlingRun::Frame(int f) {
    // The tasks started with the level (loss check, column polls, gates) come first, already in
    // their order; the refills and customers follow by when their current wait began.
    std::vector<Due>& due = due_;
    due.clear();
    leftWaiting_.clear();
    if (OnLattice(f, GameFrames::kFirstLossCheck, GameFrames::kLossCheck)) due.push_back({kLossCheckSeq, 0, 0});
    // A column is either polling or sorting, so in one frame it can be due for a poll or a refill,
    // not both.
    for (size_t c = 0; c < columns_.size(); ++c)
        if (!columns_[c].sorting && columns_[c].nextPoll == f) due.push_back({kColumnSeq + c, 1, static_cast<int>(c)});
    if (OnLattice(f, GameFrames::kFirstGateCheck, GameFrames::kGateCheck))
        for (int g : level_->gates) due.push_back({kGateSeq + static_cast<uint64_t>(g), 3, g});
    const size_t firstDynamic = due.size();
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].sorting && columns_[c].sortEnd == f) due.push_back({columns_[c].sortSeq, 2, static_cast<int>(c)});
    // Wakes are matched exactly. A walker whose wake frame was jumped over would not resume again,
    // which is why SkipTo has to move the wakes of waiting customers.
    for (size_t i = 0; i < walkers_.size(); ++i)
        if (!walkers_[i].gone && walkers_[i].wake == f) due.push_back({walkers_[i].seq, 4, static_cast<int>(i)});
    // An insertion sort: few are due in a frame.
    BoardRules::SortStably(due.begin() + static_cast<std::ptrdiff_t>(firstDynamic), due.end(),
                           [](const Due& a, const Due& b) { return a.seq < b.seq; });

    // The list is fixed before the first task runs, but later tasks see what earlier ones did. A
    // customer asking the shelf already sees the fronts its predecessors in this frame took or
    // claimed.
    for (const Due& d : due) {
        switch (d.kind) {
            case 0:
                if (AllSpotsStuck()) return TapOutcome::Lost;
                break;
            case 1: PollColumn(columns_[static_cast<size_t>(d.index)], f); break;
            case 2: Refill(columns_[static_cast<size_t>(d.index)], f); break;
            case 3: CheckGate(d.index); break;
            case 4:
                if (Resume(walkers_[static_cast<size_t>(d.index)], f)) return TapOutcome::Won;
                break;
        }
    }
    return std::nullopt;
}

bool SettlingRun::AnyGateCanRelease() const {
    return std::any_of(level_->gates.begin(), level_->gates.end(),
                       [this](int g) { return GateCanRelease(static_cast<size_t>(g)); });
}

// The cell ahead must be empty and have no queue of its own left to put there. CheckGate applies
// the same conditions, so the two have to change together.
bool SettlingRun::GateCanRelease(size_t g) const {
    const ModelLevel::Cell& gate = level_->cells[g];
    if (!gate.gate || gate.forward < 0 || s_.supplied[g] >= gate.queue.size()) return false;
    const size_t fwd = static_cast<size_t>(gate.forward);
    return s_.occupant[fwd] == kNoColour && s_.supplied[fwd] >= level_->cells[fwd].queue.size();
}

// A column with a front item is idle even if places behind it are empty, because PollColumn
// advances only when the front is free.
bool SettlingRun::ColumnHasWork(const Column& column) const {
    if (column.sorting) return true;
    if (column.item[0] != kNoColour) return false;
    const bool empty = std::all_of(column.item.begin(), column.item.end(), [](int8_t i) { return i == kNoColour; });
    return !empty || s_.supplyNext < static_cast<int>(level_->supply.size());
}

SettlingRun::Outlook SettlingRun::LookAhead(int f) {
    Outlook outlook;
    int next = std::numeric_limits<int>::max();
    size_t stuck = 0;
    for (const Walker& w : walkers_) {
        if (w.gone) continue;
        const int c = FrontColumnOf(w.colour);
        // Counts by the same test as AllSpotsStuck, so that the loss check reached by skipping
        // agrees with this forecast.
        if (!w.moving && c < 0) ++stuck;
        if (w.phase != Walker::Phase::Waiting) {
            outlook.settled = false;
            next = std::min(next, w.wake);
            continue;
        }
        if (c < 0) continue;
        outlook.settled = false;
        // A claimed front needs no frame of its own here: the customer who claimed it is in phase
        // ToItem and has already put its wake into next. For an unclaimed item gliding until 130,
        // frame 120 looks ahead to 130.
        if (!columns_[static_cast<size_t>(c)].claimed)
            next = std::min(next, std::max(f + 1, columns_[static_cast<size_t>(c)].glideEnds[0]));
    }
    outlook.stuck = stuck == s_.spots.size();
    idleColumns_.clear();
    for (size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        if (!ColumnHasWork(column)) {
            idleColumns_.push_back(static_cast<int>(c));
            continue;
        }
        outlook.settled = false;
        next = std::min(next, column.sorting ? column.sortEnd : column.nextPoll);
    }
    if (gateReady_) {
        outlook.settled = false;
        next = std::min(next, NextOnLattice(f + 1, GameFrames::kFirstGateCheck, GameFrames::kGateCheck));
    }
    // The loss check matters only while every spot is stuck; otherwise it would change nothing and
    // can be skipped.
    if (outlook.stuck) next = std::min(next, NextOnLattice(f + 1, GameFrames::kFirstLossCheck, GameFrames::kLossCheck));
    // Never returns f or earlier, so the loop in Play is sure to move on.
    outlook.next = next == std::numeric_limits<int>::max() ? f + 1 : std::max(next, f + 1);
    return outlook;
}

void SettlingRun::SkipTo(int next) {
    // Stands in for the skipped polls with a single round, since only relative order counts. Like
    // Poll, it draws two numbers per customer and keeps the first: from 2010, two customers get
    // 2011 and 2013. The pointers stay valid because no walker is added while frames are played.
    for (Walker* w : leftWaiting_) {
        counter_ += 2;
        w->seq = counter_ - 1;
        w->wake = next;
    }
    // Without this an idle column's nextPoll could lie in the skipped stretch, and Frame, which
    // compares for equality, would not poll it again.
    for (int c : idleColumns_)
        columns_[static_cast<size_t>(c)].nextPoll = NextOnLattice(next, GameFrames::kFirstColumnPoll, GameFrames::kColumnPoll);
}

bool SettlingRun::AllSpotsStuck() const {
    size_t stuck = 0;
    for (const Walker& w : walkers_)
        if (!w.gone && !w.moving && FrontColumnOf(w.colour) < 0) ++stuck;
    // Comparing with the number of spots means a free spot prevents a loss: four stuck customers
    // on five spots are not enough.
    return stuck == s_.spots.size();
}

void SettlingRun::PollColumn(Column& column, int f) {
    const int places = level_->placesPerColumn;
    // An empty column with the supply used up still advances every 0.6 s, moving nothing and
    // placing nothing: that changes nothing anyone reads, so here it simply keeps polling.
    const bool empty = std::all_of(column.item.begin(), column.item.end(), [](int8_t i) { return i == kNoColour; });
    const bool supplyLeft = s_.supplyNext < static_cast<int>(level_->supply.size());
    if (column.item[0] != kNoColour || (empty && !supplyLeft)) {
        column.nextPoll = f + GameFrames::kColumnPoll;
        return;
    }
    // Moves each item one place forward at most, working from the front so that its target is
    // already free. Empty, A, B becomes A, B, empty; empty, empty, B becomes empty, B, empty and
    // needs another poll to reach the front.
    for (int i = 0; i + 1 < places; ++i) {
        if (column.item[static_cast<size_t>(i + 1)] == kNoColour) continue;
        column.item[static_cast<size_t>(i)] = column.item[static_cast<size_t>(i + 1)];
        column.glideEnds[static_cast<size_t>(i)] = f + GameFrames::kGlide;
        column.item[static_cast<size_t>(i + 1)] = kNoColour;
    }
    // Stops further polls until Refill clears it, so the back place, empty after the loop, is
    // still free when the refill comes.
    column.sorting = true;
    column.sortEnd = f + GameFrames::kGlide;
    column.sortSeq = ++counter_;
    FrontsChanged();
}

void SettlingRun::Refill(Column& column, int f) {
    const size_t back = static_cast<size_t>(level_->placesPerColumn - 1);
    if (s_.supplyNext < static_cast<int>(level_->supply.size())) {
        // The supply is shared by the columns, so when several refill in one frame their sortSeq
        // order decides which gets which item.
        column.item[back] = static_cast<int8_t>(level_->supply[static_cast<size_t>(s_.supplyNext++)]);
        column.glideEnds[back] = 0;
        // With a single place per column the back is also the front, and customers would not find
        // the new item without this.
        if (back == 0) FrontsChanged();
    }
    column.sorting = false;
    column.nextPoll = f + GameFrames::kColumnPoll;
}

void SettlingRun::CheckGate(int g) {
    const ModelLevel::Cell& gate = level_->cells[static_cast<size_t>(g)];
    const size_t given = s_.supplied[static_cast<size_t>(g)];
    if (given >= gate.queue.size() || gate.forward < 0) return;
    const size_t fwd = static_cast<size_t>(gate.forward);
    if (s_.occupant[fwd] != kNoColour || s_.supplied[fwd] < level_->cells[fwd].queue.size()) return;
    // The count of customers supplied is also the index of the next one: with 1 supplied, queue[1]
    // comes out and the count becomes 2. One check releases one customer.
    s_.occupant[fwd] = static_cast<int8_t>(gate.queue[given]);
    ++s_.supplied[static_cast<size_t>(g)];
    gateReady_ = AnyGateCanRelease();
}

// Finishes what the customer was doing and starts its next step. The phase is left as it was when
// Poll is called, because Poll derives from it where the customer stands.
bool SettlingRun::Resume(Walker& w, int f) {
    switch (w.phase) {
        case Walker::Phase::Path: {
            w.moving = false;
            ++counter_;  // the walk to the spot
            w.seq = ++counter_;
            w.wake = f + walks_.OffBoard(w.wayEnd, w.spot);
            w.moving = true;
            w.phase = Walker::Phase::ToSpot;
            return false;
        }
        case Walker::Phase::ToSpot:
            w.moving = false;
            w.loopSeq = ++counter_;  // the fetching loop starts
            return Poll(w, f);
        case Walker::Phase::ToItem: {
            w.moving = false;
            Column& column = columns_[static_cast<size_t>(w.column)];
            // The item leaves the shelf on arrival, not when claimed. The claim and the front
            // table have to be updated before Poll below, or the customer could be sent after the
            // item it just took.
            column.item[0] = kNoColour;
            column.claimed = false;
            FrontsChanged();
            if (++w.held >= kItemsPerCustomer) {
                // The walker stays in the list, marked gone, so that indices in due_ and pointers
                // in leftWaiting_ remain valid.
                w.gone = true;
                s_.spots[static_cast<size_t>(w.spot)] = SpotCustomer{};
                return --s_.customersLeft <= 0;
            }
            return Poll(w, f);
        }
        case Walker::Phase::Back:
            w.moving = false;
            return Poll(w, f);
        case Walker::Phase::Waiting: return Poll(w, f);
    }
    return false;
}

bool SettlingRun::Poll(Walker& w, int f) {
    // Back from an item the customer stands at that column's reach point, else on its spot.
    const int at = w.phase == Walker::Phase::ToItem ? w.column : -1;
    const int c = FrontColumnOf(w.colour);
    // The front must have stopped gliding and be unclaimed; claiming it at once keeps two
    // customers from walking to the same item.
    if (c >= 0 && f >= columns_[static_cast<size_t>(c)].glideEnds[0] && !columns_[static_cast<size_t>(c)].claimed) {
        columns_[static_cast<size_t>(c)].claimed = true;
        const int frames = walks_.ToItem(w.spot, at, c);
        const uint64_t walk = ++counter_;
        w.phase = Walker::Phase::ToItem;
        w.column = c;
        if (frames == 0) {
            w.wake = f + 1;
            // Already within reach, the customer resumes next frame under the number its loop
            // started with, ahead of entries drawn later, and does not count as moving.
            w.seq = w.loopSeq;
        } else {
            w.wake = f + frames;
            w.seq = walk;
            w.moving = true;
        }
        return false;
    }
    const uint64_t toSpot = ++counter_;
    // Drawn even when no walk follows, so each failed request uses two numbers, as SkipTo assumes.
    const uint64_t walk = ++counter_;
    const int frames = at < 0 ? 0 : walks_.Back(w.spot, at);
    if (frames == 0) {
        w.phase = Walker::Phase::Waiting;
        w.wake = f + 1;
        w.seq = toSpot;
        leftWaiting_.push_back(&w);
    } else {
        w.phase = Walker::Phase::Back;
        w.wake = f + frames;
        w.seq = walk;
        w.moving = true;
    }
    return false;
}

// Answers from the state itself what LookAhead reports as settled; a change to one belongs in the
// other. It relies on gateReady_ being up to date.
bool SettlingRun::Settled() const {
    for (const Walker& w : walkers_) {
        if (w.gone) continue;
        if (w.phase != Walker::Phase::Waiting || FrontColumnOf(w.colour) >= 0) return false;
    }
    const bool supplyLeft = s_.supplyNext < static_cast<int>(level_->supply.size());
    for (const Column& column : columns_) {
        if (column.sorting) return false;
        if (column.item[0] != kNoColour) continue;
        const bool empty = std::all_of(column.item.begin(), column.item.end(), [](int8_t i) { return i == kNoColour; });
        if (!empty || supplyLeft) return false;
    }
    return !gateReady_;
}

ModelState SettleStart(const ModelLevel& level, const ModelState& start) {
    SettlingRun run(level);
    run.Begin(start);
    int end = 0;
    // No tap comes before this, so a start with no waiting customers and nothing left to do
    // returns with its frame unchanged.
    run.Play(end);
    ModelState settled;
    run.Result(settled);
    return settled;
}
