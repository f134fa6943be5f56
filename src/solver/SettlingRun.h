#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "solver/SettledModel.h"

// The game between two settled moments, played frame by frame as the game's frame tasks would play
// it: from a tap, or the level's start, until the board settles, the level is won or the loss
// check finds every spot stuck. Frames in which nothing but idle polling would happen are skipped.
// One run serves tap after tap: it keeps its storage, so a search allocates nothing per tap.
class SettlingRun {
public:
    // For a level, which must outlive the run: its walks are timed here once.
    explicit SettlingRun(const ModelLevel& level);
    // Starts from a state of the level.
    void Begin(const ModelState& state);
    // Releases the customer of the cell along the way; false when the tap would be refused.
    bool Tap(int cell, std::span<const int> way);
    // Plays frames from the state's frame on until the game is won, lost or settled.
    TapOutcome Play(int& endFrame);
    // The state reached: the spots' holders ranked in the order they ask the shelf, the columns.
    void Result(ModelState& out);

private:
    // A customer holding a spot while the game runs between two settled moments.
    struct Walker {
        enum class Phase { Path, ToSpot, ToItem, Back, Waiting };
        int spot = 0;
        int colour = 0;
        int held = 0;
        int wayEnd = -1;    // Path: the cell its walk off the board ends on
        Phase phase = Phase::Waiting;
        int wake = 0;       // frame its task resumes
        uint64_t seq = 0;   // the task entry that resumes: decides the order within a frame
        uint64_t loopSeq = 0;
        bool moving = false;
        int column = -1;    // the column of the claimed item; ToItem: where it stands once there
        bool gone = false;
    };

    // Frames of every walk a customer can make, worked out once per level as the customer's own
    // arithmetic times them: from a way's end to a spot, and between a spot and the points where
    // its customer reaches a column's front item. 0: no walk, the customer stands there already.
    struct WalkTimes {
        explicit WalkTimes(const ModelLevel& level);
        int OffBoard(int cell, int spot) const { return offBoard[static_cast<size_t>(cell) * spots + static_cast<size_t>(spot)]; }
        int ToItem(int spot, int from, int column) const;  // from: a column's reach point, or -1 for the spot
        int Back(int spot, int column) const { return back[static_cast<size_t>(spot) * columns + static_cast<size_t>(column)]; }

        size_t spots;
        size_t columns;
        std::vector<int> offBoard;  // per cell and spot
        std::vector<int> toItem;    // per spot, start (the spot, then each column's reach point) and column
        std::vector<int> back;      // per spot and column
    };

    struct Column {
        std::array<int8_t, 3> item{kNoColour, kNoColour, kNoColour};
        std::array<int, 3> glideEnds{0, 0, 0};  // the item on that place glides until this frame
        bool claimed = false;                   // the front item is claimed by a walking customer
        bool sorting = false;
        int sortEnd = 0;
        uint64_t sortSeq = 0;
        int nextPoll = 0;
    };

    struct Due {
        uint64_t seq;
        int kind;  // 0 loss check, 1 column poll, 2 column refill, 3 gate, 4 customer
        int index;
    };

    int FreeSpot() const;
    // The shelf's answer for a colour: the first column with that colour at its front.
    int FrontColumnOf(int colour) const;
    // Called whenever a column's front item changes.
    void FrontsChanged();
    std::optional<TapOutcome> Frame(int f);
    bool GateCanRelease(size_t g) const;
    // Only a tap and a gate's release change what the gates see, so this is kept in gateReady_.
    bool AnyGateCanRelease() const;
    bool ColumnHasWork(const Column& column) const;
    // What frame-by-frame play would come to after frame f.
    struct Outlook {
        bool stuck = false;   // every spot is held by a stuck customer (AllSpotsStuck)
        bool settled = true;  // nothing can change without a tap (Settled)
        // The next frame after f in which anything but idle polling happens: a walk ends, an item
        // stops gliding in front of a waiting customer, a column advances or refills, a gate can
        // release, or the loss check would find every spot stuck. The frames between change nothing.
        int next = 0;
    };
    // Also lists the idle columns for SkipTo.
    Outlook LookAhead(int f);
    // Jumps over idle frames to frame next, leaving everything as frame-by-frame play would: the
    // waiting customers asked the shelf in every skipped frame (last in frame next - 1, in their
    // order), and idle columns looked at their fronts on their lattice.
    void SkipTo(int next);
    bool AllSpotsStuck() const;
    void PollColumn(Column& column, int f);
    void Refill(Column& column, int f);
    void CheckGate(int g);
    // The customer's task resumes; true when this was the level's last customer.
    bool Resume(Walker& w, int f);
    bool Poll(Walker& w, int f);
    bool Settled() const;

    const ModelLevel* level_;
    WalkTimes walks_;
    ModelState s_;
    std::vector<Column> columns_;
    std::vector<Walker> walkers_;
    uint64_t counter_ = 0;
    bool gateReady_ = false;  // AnyGateCanRelease
    std::vector<int> frontOf_;  // per colour: FrontColumnOf
    // Working lists kept from run to run to spare allocations: what runs in the current frame,
    // the customers it leaves waiting, and customers ranked by their order. A waiting customer asks
    // the shelf every frame, so those waiting after a frame are the ones it left waiting, in the
    // order they asked: the order of their entries.
    std::vector<Due> due_;
    std::vector<Walker*> leftWaiting_;
    std::vector<int> idleColumns_;
    std::vector<std::pair<uint64_t, int>> ranks_;
};

// The state the level settles in before the first tap: usually the start itself; a gate with
// nothing ahead of it to wait for releases first.
ModelState SettleStart(const ModelLevel& level, const ModelState& start);
