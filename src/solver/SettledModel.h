#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "pathfinding/PlainTileGrid.h"
#include "solver/GameFrames.h"

// The game of one level without frames, for a player who taps only once the board has settled. It
// replays, frame by frame at the game's fixed 1/60 s step, what the game does between two such taps
// (SettlingRun): the customer's walks, the columns' polling and gliding, the supply, the gates'
// releases, the loss check, and the order in which frame tasks run within a frame, which decides who
// gets an item first. The values and rules it plays by are the game's own (BoardRules,
// CustomerRules, ShelfRules, the path finder's A*); what it keeps of its own is how to settle
// without frames. docs/solver.md says why this matches the game and where it stops.

// What stays fixed during an attempt: geometry, queues, supply.
struct ModelLevel {
    struct Cell {
        engine::Vec3 position{0, 0, 0};
        bool gate = false;
        std::vector<int> queue;  // colours it supplies, front first
        int forward = -1;        // gates: the cell straight ahead
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> cells;  // board order
    std::vector<int> exits;   // the exit row, board order
    std::vector<engine::Vec3> spots;       // spots in play, smallest x first
    std::vector<engine::Vec3> frontPlaces; // the front place of each column in use, column order
    int placesPerColumn = 3;
    std::vector<int> supply;  // the supply queue as handed to the shelf
    int customers = 0;        // the completion counter at the start
    std::vector<int> gates;   // the gate cells, board order

    // Geometry, forward cells, gates and exit row worked out as the board does from cell positions.
    void Finish();
    bool operator==(const ModelLevel&) const = default;
};

inline constexpr int kNoColour = -1;

// One customer holding a waiting spot. Between taps everyone on a spot is waiting.
struct SpotCustomer {
    int colour = kNoColour;  // kNoColour: the spot is free
    int held = 0;
    uint32_t order = 0;  // the order in which waiting customers ask the shelf within a frame
};

// Everything that decides the rest of an attempt at a settled moment.
struct ModelState {
    std::vector<int8_t> occupant;   // per cell: the colour standing on it, or kNoColour
    std::vector<uint8_t> supplied;  // per cell: entries of its queue handed out so far
    std::vector<SpotCustomer> spots;
    std::vector<std::array<int8_t, 3>> columns;  // per column, front first, kNoColour where empty
    int supplyNext = 0;
    int customersLeft = 0;
    int frame = 0;  // frames since the board was built, at which the next tap would land

    // Equal keys mean equal futures for the same level.
    std::string Key() const;
};

// Whether two readings show the same game: the same customers on the same cells, the same queues and
// supply still to come, the same columns and the same spot holders with the same items in hand.
// The levels may differ in what they count as already handed out.
bool SameGame(const ModelLevel& a, const ModelState& sa, const ModelLevel& b, const ModelState& sb);

enum class TapOutcome { Refused, Settled, Won, Lost };

struct TapResult {
    TapOutcome outcome = TapOutcome::Refused;
    ModelState next;            // the state once settled (or at the end), with its next tap frame
    std::vector<int> way;       // the cells walked, tapped cell first
    int endFrame = 0;           // the frame of the win, the loss check that saw the loss, or the settle
};

class SettlingRun;

// Not for use by two threads at once: it caches ways and keeps one settling run for its taps.
class SettledModel {
public:
    static constexpr int kFirstTapFrame = GameFrames::kCellsSetUp + 1;  // the frame after the cells made their customers

    explicit SettledModel(ModelLevel level);
    ~SettledModel();
    SettledModel(const SettledModel&) = delete;
    SettledModel& operator=(const SettledModel&) = delete;
    const ModelLevel& level() const { return level_; }

    // The settled state before the first tap: customers on their cells, columns filled.
    ModelState Start() const;
    // Taps the customer on the cell at the state's frame and plays until the board settles again.
    TapResult Tap(const ModelState& state, int cell) const;
    // Cells whose customer a tap would release now (a free spot and a clear way).
    std::vector<int> Releasable(const ModelState& state) const;
    // The clear way the board would choose, tapped cell first; empty when there is none.
    std::vector<int> ExitWay(const std::vector<int8_t>& occupant, int cell) const;

    // A customer a tap would release now, and its way off the board (valid until the model is
    // asked about another board).
    struct Release {
        int cell;
        std::span<const int> way;
    };
    // The search's forms of Releasable and Tap, which reuse the storage of releases and next: once
    // warm they allocate nothing. next must not be state.
    void ReleasableInto(const ModelState& state, std::vector<Release>& releases) const;
    TapOutcome TapInto(const ModelState& state, const Release& release, ModelState& next) const;

private:
    // A customer who could leave the board as it stands, and its way in wayCells_.
    struct LeavingWay {
        int cell;
        uint32_t first;
        uint32_t length;
    };
    // The customers on this board who have a clear way off it, board order.
    std::span<const LeavingWay> Leaving(const std::vector<int8_t>& occupant) const;
    std::span<const int> WayOf(const LeavingWay& leaving) const;
    // A clear way steps from the tapped cell over empty cells to the exit row. These mark the empty
    // cells with such a path from them, so that buried customers are passed over unsearched.
    void MarkEmptyWaysOut(const std::vector<int8_t>& occupant) const;
    bool MayLeave(size_t cell) const;
    // Marks the empty cells a way from the cell can step over (reached_).
    void MarkEmptyCellsReached(const std::vector<int8_t>& occupant, int cell) const;
    // Marks every empty cell one of steps leads to from a cell of frontier_, and so on.
    void SpreadOverEmpty(const std::vector<int8_t>& occupant, const std::vector<std::vector<int>>& steps,
                         std::vector<uint8_t>& marks) const;
    std::vector<int> SearchExitWay(const std::vector<int8_t>& occupant, int cell) const;
    // The fewest cells a way from the cell to the exit can have (stepsToExit_).
    size_t FewestCells(int cell, int exit) const;
    // On Refused next is state unchanged.
    TapOutcome TapAlong(const ModelState& state, int cell, std::span<const int> way, ModelState& next, int* endFrame) const;

    ModelLevel level_;
    // The board's mirror of its normal cells, searched as the board searches its own; the
    // weights are set for each search.
    mutable PlainTileGrid grid_;
    std::vector<int> tileCells_;  // per tile: its cell
    std::vector<int> cellTiles_;  // per cell: its tile, -1 for a gate
    std::vector<std::vector<int>> stepsFrom_;  // per cell: the cells a way may step to from it
    std::vector<std::vector<int>> stepsInto_;  // per cell: the cells a way may step to it from
    std::vector<int> stepsToExit_;             // per exit and cell: the fewest steps between them
    mutable std::vector<uint8_t> outOverEmpty_;
    mutable std::vector<uint8_t> reached_;
    mutable std::vector<int> frontier_;
    // A way search's exits by distance and its candidate ways, kept from search to search.
    mutable std::vector<std::pair<float, int>> exitOrder_;
    mutable std::vector<std::vector<int>> candidateWays_;
    // Who can leave and how, by the set of occupied cells: searches meet the same boards again and
    // again. Each board's entry is a range of leaving_.
    mutable std::unordered_map<uint64_t, std::pair<uint32_t, uint32_t>> boards_;
    mutable std::vector<LeavingWay> leaving_;
    mutable std::vector<int> wayCells_;
    mutable std::unique_ptr<SettlingRun> run_;
};
