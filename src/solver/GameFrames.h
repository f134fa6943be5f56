#pragma once
#include "board/BoardRules.h"
#include "customers/CustomerRules.h"
#include "engine/Time.h"
#include "shelf/ShelfRules.h"

// Frames of the fixed 1/60 s step a game-time wait of this many seconds takes (at least one): a wait
// ends on the first later frame whose clock is within the engine's margin of the deadline.
constexpr int FramesFor(double seconds) {
    const double frames = (seconds - engine::kTimeEpsilon) * 60;
    int whole = static_cast<int>(frames);  // toward zero
    if (static_cast<double>(whole) < frames) ++whole;
    return whole < 1 ? 1 : whole;
}

// The game's timings in frames, worked out from the values the game waits on, counted from the
// frame the board was built.
struct GameFrames {
    GameFrames() = delete;

    // The level controller sets up the spots and the shelf one frame after the board: the loss
    // check starts there, and the columns are filled.
    static constexpr int kSpotsAndShelf = 1;
    // The cells make their customers and start their gates.
    static constexpr int kCellsSetUp = FramesFor(BoardRules::kCellSetUpSeconds);
    static constexpr int kFirstColumnPoll = kSpotsAndShelf + FramesFor(ShelfRules::kFirstCheckSeconds);
    static constexpr int kColumnPoll = FramesFor(ShelfRules::kCheckSeconds);
    static constexpr int kGlide = FramesFor(ShelfRules::kGlideSeconds);
    static constexpr int kFirstGateCheck = kCellsSetUp + FramesFor(BoardRules::kGateCheckSeconds);
    static constexpr int kGateCheck = FramesFor(BoardRules::kGateCheckSeconds);
    static constexpr int kFirstLossCheck = kSpotsAndShelf;
    static constexpr int kLossCheck = FramesFor(CustomerRules::kLossCheckSeconds);
};

// The model keeps the columns, gates and loss check on fixed lattices: an advance ends on its
// column's lattice, and one gate period spans whole periods of the others, so the frame modulo
// the gate period is the whole phase.
static_assert(GameFrames::kGlide % GameFrames::kColumnPoll == 0);
static_assert(GameFrames::kGateCheck % GameFrames::kColumnPoll == 0);
static_assert(GameFrames::kGateCheck % GameFrames::kLossCheck == 0);
