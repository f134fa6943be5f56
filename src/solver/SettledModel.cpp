/*
 * Answers, for settled positions of one level, which customers can leave the board and what a tap
 * on one leads to. The constructor turns the cell positions into lookup tables: tiles for the
 * normal cells, steps in both directions, and shortest distances to the exits. A question about a
 * board first marks which empty cells connect to an exit, then runs the path search for the
 * customers this leaves in question, and remembers the ways by the set of occupied cells. A tap
 * hands its way to the one settling run, which plays on until the board settles or the attempt
 * ends. The const methods share mutable scratch lists, so the marking steps must come right before
 * the code that reads them.
 */
#include "solver/SettledModel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "board/BoardRules.h"
#include "pathfinding/PathFinder.h"
#include "pathfinding/TileWeights.h"
#include "solver/PackedStates.h"
#include "solver/SettlingRun.h"

// Clears and refills the lists it derives, so it can run again on a level already finished. A gate
// takes the first cell in board order that lies straight ahead; forward stays -1 for normal cells
// and for a gate with nothing ahead.
void ModelLevel::Finish() {
    const float exitZ = BoardRules::ExitRowZ(cells, [](const Cell& cell) { return cell.position; });
    exits.clear();
    gates.clear();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].position.z == exitZ) exits.push_back(static_cast<int>(i));
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        cell.forward = -1;
        if (!cell.gate) continue;
        gates.push_back(static_cast<int>(i));
        for (size_t j = 0; j < cells.size(); ++j) {
            if (BoardRules::IsStraightAhead(cell.position, cells[j].position)) {
                cell.forward = static_cast<int>(j);
                break;
            }
        }
    }
}

// Packs the state into the full packed size, then cuts the string to the part that counts as the
// key. The layout depends on the numbers of cells, spots and columns, so keys are comparable
// within one level, not between levels.
std::string ModelState::Key() const {
    const StatePacking packing(occupant.size(), spots.size(), columns.size());
    std::string key(packing.size(), '\0');
    packing.Pack(*this, reinterpret_cast<uint8_t*>(key.data()));
    key.resize(packing.keySize());
    return key;
}

// Compares what is still to come rather than the counters: a queue 1, 2, 3 with one handed out
// equals a queue 2, 3 with none handed out. The frame and the order of the spot customers are left
// out, so two readings can match here and still differ in timing. The size checks come first
// because the loops index both sides together.
bool SameGame(const ModelLevel& a, const ModelState& sa, const ModelLevel& b, const ModelState& sb) {
    if (sa.occupant != sb.occupant || sa.columns != sb.columns || sa.customersLeft != sb.customersLeft ||
        sa.spots.size() != sb.spots.size() || a.cells.size() != b.cells.size())
        return false;
    for (size_t i = 0; i < sa.spots.size(); ++i)
        if (sa.spots[i].colour != sb.spots[i].colour || sa.spots[i].held != sb.spots[i].held) return false;
    for (size_t i = 0; i < a.cells.size(); ++i)
        if (!std::equal(a.cells[i].queue.begin() + sa.supplied[i], a.cells[i].queue.end(),
                        b.cells[i].queue.begin() + sb.supplied[i], b.cells[i].queue.end()))
            return false;
    return std::equal(a.supply.begin() + sa.supplyNext, a.supply.end(), b.supply.begin() + sb.supplyNext, b.supply.end());
}

SettledModel::SettledModel(ModelLevel level) : level_(std::move(level)) {
    // Finish has to come first: the distance table at the end walks the exits it fills in.
    level_.Finish();
    run_ = std::make_unique<SettlingRun>(level_);
    // Ways pass the normal cells only, as the board mirrors them.
    std::vector<engine::Vec3> positions;
    // Positions are pushed in step with tileCells_, so a tile's Stt indexes that list. Cells
    // normal, gate, normal give cellTiles_ 0, -1, 1 and tileCells_ 0, 2.
    cellTiles_.assign(level_.cells.size(), -1);
    for (size_t i = 0; i < level_.cells.size(); ++i) {
        if (level_.cells[i].gate) continue;
        cellTiles_[i] = static_cast<int>(tileCells_.size());
        tileCells_.push_back(static_cast<int>(i));
        positions.push_back(level_.cells[i].position);
    }
    grid_ = PlainTileGrid(positions);
    stepsInto_.assign(level_.cells.size(), {});
    stepsFrom_.assign(level_.cells.size(), {});
    for (const PlainTileGrid::Tile& tile : grid_.Tiles) {
        const int from = tileCells_[static_cast<size_t>(tile.Stt)];
        for (const PlainTileGrid::Tile* next : grid_.GetNeighbors(tile)) {
            const int to = tileCells_[static_cast<size_t>(next->Stt)];
            stepsFrom_[static_cast<size_t>(from)].push_back(to);
            stepsInto_[static_cast<size_t>(to)].push_back(from);
        }
    }
    // The fewest steps from each cell to each exit, over any cells: a way to the exit is no shorter.
    constexpr int kNoSteps = std::numeric_limits<int>::max();
    const size_t count = level_.cells.size();
    // One row of count entries per cell taken as an exit; the rows of cells that are no exit stay
    // at kNoSteps and are not asked for.
    stepsToExit_.assign(count * count, kNoSteps);
    for (int exit : level_.exits) {
        int* steps = stepsToExit_.data() + static_cast<size_t>(exit) * count;
        steps[exit] = 0;
        frontier_.assign(1, exit);
        // A breadth-first walk backwards from the exit. frontier_ serves as a queue read by index
        // while it grows, so the first visit to a cell already has its fewest steps.
        for (size_t i = 0; i < frontier_.size(); ++i) {
            const int cell = frontier_[i];
            for (int before : stepsInto_[static_cast<size_t>(cell)])
                if (steps[before] == kNoSteps) {
                    steps[before] = steps[cell] + 1;
                    frontier_.push_back(before);
                }
        }
    }
}

// A way counts both its ends, so two steps make three cells. The unreachable value is mapped
// separately, as adding one to it would overflow.
size_t SettledModel::FewestCells(int cell, int exit) const {
    const int steps = stepsToExit_[static_cast<size_t>(exit) * level_.cells.size() + static_cast<size_t>(cell)];
    return steps == std::numeric_limits<int>::max() ? std::numeric_limits<size_t>::max() : static_cast<size_t>(steps) + 1;
}

// Defined here because the header only declares SettlingRun, and the unique_ptr needs the full
// type to delete it.
SettledModel::~SettledModel() = default;

ModelState SettledModel::Start() const {
    ModelState state;
    const size_t cells = level_.cells.size();
    state.occupant.assign(cells, kNoColour);
    state.supplied.assign(cells, 0);
    for (size_t i = 0; i < cells; ++i) {
        const ModelLevel::Cell& cell = level_.cells[i];
        // Gates start with nobody on them and their queue untouched; a normal cell's first
        // customer counts as already handed out.
        if (cell.gate || cell.queue.empty()) continue;
        state.occupant[i] = static_cast<int8_t>(cell.queue.front());
        state.supplied[i] = 1;
    }
    state.spots.assign(level_.spots.size(), SpotCustomer{});
    // The initial fill: columns in order, each from front to back.
    for (size_t c = 0; c < level_.frontPlaces.size(); ++c) {
        // Places the supply cannot fill stay empty: with 7 items and three columns of 3, the last
        // column gets one item at its front. placesPerColumn must not exceed the array's 3.
        std::array<int8_t, 3> column{kNoColour, kNoColour, kNoColour};
        for (int p = 0; p < level_.placesPerColumn; ++p)
            if (state.supplyNext < static_cast<int>(level_.supply.size()))
                column[static_cast<size_t>(p)] = static_cast<int8_t>(level_.supply[static_cast<size_t>(state.supplyNext++)]);
        state.columns.push_back(column);
    }
    state.customersLeft = level_.customers;
    state.frame = kFirstTapFrame;
    return SettleStart(level_, state);
}

// Ways depend on which cells are occupied, not on the colours, so the key has one bit per occupied
// cell: customers on cells 0 and 2 give 5. boards_ keeps offsets rather than pointers, because
// leaving_ may move in memory as it grows; for the same reason a returned span lasts only until
// another board is asked about.
std::span<const SettledModel::LeavingWay> SettledModel::Leaving(const std::vector<int8_t>& occupant) const {
    // Larger boards than one 64-bit set of cells are searched afresh every time.
    constexpr size_t kCachedCells = 64;
    const bool cached = occupant.size() <= kCachedCells;
    uint64_t key = 0;
    if (cached) {
        for (size_t i = 0; i < occupant.size(); ++i)
            if (occupant[i] != kNoColour) key |= uint64_t{1} << i;
        if (const auto found = boards_.find(key); found != boards_.end())
            return {leaving_.data() + found->second.first, found->second.second};
    } else {
        leaving_.clear();
        wayCells_.clear();
    }
    // Must precede the MayLeave calls, which read these marks. The searches inside the loop reuse
    // frontier_ and reached_ but leave outOverEmpty_ alone.
    MarkEmptyWaysOut(occupant);
    const uint32_t first = static_cast<uint32_t>(leaving_.size());
    for (size_t i = 0; i < occupant.size(); ++i) {
        if (occupant[i] == kNoColour || !MayLeave(i)) continue;
        const std::vector<int> way = SearchExitWay(occupant, static_cast<int>(i));
        if (way.empty()) continue;
        // The way's offset is the size of wayCells_ before its cells are appended.
        leaving_.push_back({static_cast<int>(i), static_cast<uint32_t>(wayCells_.size()), static_cast<uint32_t>(way.size())});
        wayCells_.insert(wayCells_.end(), way.begin(), way.end());
    }
    const uint32_t count = static_cast<uint32_t>(leaving_.size()) - first;
    if (cached) boards_.emplace(key, std::pair{first, count});
    return {leaving_.data() + first, count};
}

// Starts at the empty exits and follows the steps backwards, so a marked cell has a path over
// empty cells to the exit row.
void SettledModel::MarkEmptyWaysOut(const std::vector<int8_t>& occupant) const {
    outOverEmpty_.assign(occupant.size(), 0);
    frontier_.clear();
    for (int exit : level_.exits)
        if (cellTiles_[static_cast<size_t>(exit)] >= 0 && occupant[static_cast<size_t>(exit)] == kNoColour) {
            outOverEmpty_[static_cast<size_t>(exit)] = 1;
            frontier_.push_back(exit);
        }
    SpreadOverEmpty(occupant, stepsInto_, outOverEmpty_);
}

// The starting cell may be occupied and is not marked at the outset, so a search must treat an
// exit that is the cell itself separately.
void SettledModel::MarkEmptyCellsReached(const std::vector<int8_t>& occupant, int cell) const {
    reached_.assign(occupant.size(), 0);
    frontier_.assign(1, cell);
    SpreadOverEmpty(occupant, stepsFrom_, reached_);
}

// Expects the starting cells in frontier_ and leaves it empty. Cells are marked before they are
// pushed, so none enters twice and loops in the grid end. The order of visits does not matter
// here, hence the back is taken.
void SettledModel::SpreadOverEmpty(const std::vector<int8_t>& occupant, const std::vector<std::vector<int>>& steps,
                                   std::vector<uint8_t>& marks) const {
    while (!frontier_.empty()) {
        const int cell = frontier_.back();
        frontier_.pop_back();
        for (int next : steps[static_cast<size_t>(cell)])
            if (!marks[static_cast<size_t>(next)] && occupant[static_cast<size_t>(next)] == kNoColour) {
                marks[static_cast<size_t>(next)] = 1;
                frontier_.push_back(next);
            }
    }
}

// A cheap test before the path search: a customer on an exit passes at once, another needs a
// marked cell one step away. Passing does not settle the matter; SearchExitWay still has to find
// the way.
bool SettledModel::MayLeave(size_t cell) const {
    if (cellTiles_[cell] < 0) return false;
    if (std::find(level_.exits.begin(), level_.exits.end(), static_cast<int>(cell)) != level_.exits.end()) return true;
    return std::any_of(stepsFrom_[cell].begin(), stepsFrom_[cell].end(),
                       [this](int next) { return outOverEmpty_[static_cast<size_t>(next)] != 0; });
}

std::span<const int> SettledModel::WayOf(const LeavingWay& leaving) const {
    return {wayCells_.data() + leaving.first, leaving.length};
}

std::vector<int> SettledModel::ExitWay(const std::vector<int8_t>& occupant, int cell) const {
    // Leaving lists occupied cells only, so a question about an empty cell goes straight to the
    // search.
    if (occupant[static_cast<size_t>(cell)] == kNoColour) return SearchExitWay(occupant, cell);
    for (const LeavingWay& leaving : Leaving(occupant))
        if (leaving.cell == cell) {
            const std::span<const int> way = WayOf(leaving);
            return {way.begin(), way.end()};
        }
    return {};
}

std::vector<int> SettledModel::SearchExitWay(const std::vector<int8_t>& occupant, int cell) const {
    for (PlainTileGrid::Tile& tile : grid_.Tiles) {
        const size_t onCell = static_cast<size_t>(tileCells_[static_cast<size_t>(tile.Stt)]);
        tile.Weight = TileWeights::OfCell(occupant[onCell] == kNoColour);
    }
    const auto positionOf = [this](int c) { return level_.cells[static_cast<size_t>(c)].position; };
    const auto isEmpty = [&](int c) { return occupant[static_cast<size_t>(c)] == kNoColour; };
    MarkEmptyCellsReached(occupant, cell);
    // The board takes the clear way of the fewest cells, the nearest exit's of those as long. The
    // exits come nearest first, so a search is spared where it cannot find that way: an exit the
    // customer cannot reach over empty cells, or one whose way cannot have fewer cells than a clear
    // way already found.
    size_t clearCells = std::numeric_limits<size_t>::max();
    // The tile grid's query: no way from or to a cell without a tile (a gate).
    const auto search = [&](int exit, std::vector<int>& way) {
        way.clear();
        const int start = cellTiles_[static_cast<size_t>(cell)], end = cellTiles_[static_cast<size_t>(exit)];
        if (start < 0 || end < 0) return;
        // With a clear way of 4 cells in hand, an exit needing at least 4 is skipped and one that
        // could do with 3 is still searched.
        if (exit != cell && (!reached_[static_cast<size_t>(exit)] || FewestCells(cell, exit) >= clearCells)) return;
        grid_.Reset();
        NoVisualSteps steps;
        for (const PlainTileGrid::Tile* tile : PathFinder::AStar(grid_, grid_.Tiles[static_cast<size_t>(start)],
                                                                 grid_.Tiles[static_cast<size_t>(end)], steps))
            way.push_back(tileCells_[static_cast<size_t>(tile->Stt)]);
        if (!way.empty() && way.front() == cell && BoardRules::IsClear(way, isEmpty)) clearCells = std::min(clearCells, way.size());
    };
    const auto cellsOf = [](std::vector<int>& way) -> std::vector<int>& { return way; };
    const size_t count =
        BoardRules::FillCandidateWays(cell, level_.exits, positionOf, search, cellsOf, exitOrder_, candidateWays_);
    // candidateWays_ is kept between searches, so only its first count entries are read.
    for (size_t i = 0; i < count; ++i)
        if (BoardRules::IsClear(candidateWays_[i], isEmpty)) return candidateWays_[i];
    return {};
}

std::vector<int> SettledModel::Releasable(const ModelState& state) const {
    std::vector<Release> releases;
    ReleasableInto(state, releases);
    std::vector<int> cells;
    for (const Release& release : releases) cells.push_back(release.cell);
    return cells;
}

void SettledModel::ReleasableInto(const ModelState& state, std::vector<Release>& releases) const {
    releases.clear();
    // With no free spot nobody can be released, so the list stays empty and no ways are looked up.
    if (std::none_of(state.spots.begin(), state.spots.end(), [](const SpotCustomer& s) { return s.colour == kNoColour; }))
        return;
    for (const LeavingWay& leaving : Leaving(state.occupant)) releases.push_back({leaving.cell, WayOf(leaving)});
}

TapResult SettledModel::Tap(const ModelState& state, int cell) const {
    TapResult result;
    // A tap off the board or on an empty cell keeps the default Refused outcome, with the state
    // copied unchanged and no way.
    if (cell < 0 || cell >= static_cast<int>(level_.cells.size()) || state.occupant[static_cast<size_t>(cell)] == kNoColour) {
        result.next = state;
        return result;
    }
    result.way = ExitWay(state.occupant, cell);
    result.outcome = TapAlong(state, cell, result.way, result.next, &result.endFrame);
    return result;
}

// The release must come from ReleasableInto for this same state, since its way is a view into the
// model's storage and is not searched again.
TapOutcome SettledModel::TapInto(const ModelState& state, const Release& release, ModelState& next) const {
    return TapAlong(state, release.cell, release.way, next, nullptr);
}

// Begin loads the state into the shared run, replacing whatever the last tap left there, and
// Result is read after Play has finished. On a refusal endFrame is not written.
TapOutcome SettledModel::TapAlong(const ModelState& state, int cell, std::span<const int> way, ModelState& next,
                                  int* endFrame) const {
    run_->Begin(state);
    int end = 0;
    if (!run_->Tap(cell, way)) {
        next = state;
        return TapOutcome::Refused;
    }
    const TapOutcome outcome = run_->Play(end);
    run_->Result(next);
    if (endFrame) *endFrame = end;
    return outcome;
}
