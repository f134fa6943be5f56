#include "solver/SettledModel.h"

#include <algorithm>
#include <utility>

#include "board/BoardRules.h"
#include "pathfinding/PathFinder.h"
#include "pathfinding/TileWeights.h"
#include "solver/GameFrames.h"
#include "solver/SettlingRun.h"

void ModelLevel::Finish() {
    const float exitZ = BoardRules::ExitRowZ(cells, [](const Cell& cell) { return cell.position; });
    exits.clear();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].position.z == exitZ) exits.push_back(static_cast<int>(i));
    for (Cell& cell : cells) {
        cell.forward = -1;
        if (!cell.gate) continue;
        for (size_t j = 0; j < cells.size(); ++j) {
            if (BoardRules::IsStraightAhead(cell.position, cells[j].position)) {
                cell.forward = static_cast<int>(j);
                break;
            }
        }
    }
}

std::string ModelState::Key() const {
    std::string key;
    key.reserve(occupant.size() * 2 + spots.size() * 3 + columns.size() * 3 + 8);
    for (int8_t o : occupant) key.push_back(static_cast<char>(o));
    for (uint8_t s : supplied) key.push_back(static_cast<char>(s));
    // Among waiting customers only the order matters, and only between customers of one colour.
    for (const SpotCustomer& spot : spots) {
        key.push_back(static_cast<char>(spot.colour));
        key.push_back(static_cast<char>(spot.held));
        key.push_back(static_cast<char>(spot.order));
    }
    for (const auto& column : columns)
        for (int8_t item : column) key.push_back(static_cast<char>(item));
    key.push_back(static_cast<char>(supplyNext));
    // Columns, gates and the loss check poll on fixed lattices within one gate period (GameFrames);
    // before the second gate check the phase is the frame itself.
    constexpr int kSteady = GameFrames::kFirstGateCheck + GameFrames::kGateCheck;
    const int phase = frame < kSteady ? frame : kSteady + frame % GameFrames::kGateCheck;
    key.append(std::to_string(phase));
    return key;
}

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
    level_.Finish();
    // Ways pass the normal cells only, as the board mirrors them.
    std::vector<engine::Vec3> positions;
    cellTiles_.assign(level_.cells.size(), -1);
    for (size_t i = 0; i < level_.cells.size(); ++i) {
        if (level_.cells[i].gate) continue;
        cellTiles_[i] = static_cast<int>(tileCells_.size());
        tileCells_.push_back(static_cast<int>(i));
        positions.push_back(level_.cells[i].position);
    }
    grid_ = PlainTileGrid(positions);
}

ModelState SettledModel::Start() const {
    ModelState state;
    const size_t cells = level_.cells.size();
    state.occupant.assign(cells, kNoColour);
    state.supplied.assign(cells, 0);
    for (size_t i = 0; i < cells; ++i) {
        const ModelLevel::Cell& cell = level_.cells[i];
        if (cell.gate || cell.queue.empty()) continue;
        state.occupant[i] = static_cast<int8_t>(cell.queue.front());
        state.supplied[i] = 1;
    }
    state.spots.assign(level_.spots.size(), SpotCustomer{});
    // The initial fill: columns in order, each from front to back.
    for (size_t c = 0; c < level_.frontPlaces.size(); ++c) {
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

std::vector<int> SettledModel::ExitWay(const std::vector<int8_t>& occupant, int cell) const {
    constexpr size_t kCachedCells = 58;  // the occupied cells and the tapped one fit one 64-bit key
    if (occupant.size() > kCachedCells) return SearchExitWay(occupant, cell);
    uint64_t key = static_cast<uint64_t>(cell);
    for (size_t i = 0; i < occupant.size(); ++i)
        if (occupant[i] != kNoColour) key |= uint64_t{1} << (i + 6);
    if (const auto found = wayCache_.find(key); found != wayCache_.end()) return found->second;
    return wayCache_.emplace(key, SearchExitWay(occupant, cell)).first->second;
}

std::vector<int> SettledModel::SearchExitWay(const std::vector<int8_t>& occupant, int cell) const {
    for (PlainTileGrid::Tile& tile : grid_.Tiles) {
        const size_t onCell = static_cast<size_t>(tileCells_[static_cast<size_t>(tile.Stt)]);
        tile.Weight = TileWeights::OfCell(occupant[onCell] == kNoColour);
    }
    const auto positionOf = [this](int c) { return level_.cells[static_cast<size_t>(c)].position; };
    // The tile grid's query: no way from or to a cell without a tile (a gate).
    const auto search = [&](int exit) {
        std::vector<int> way;
        const int start = cellTiles_[static_cast<size_t>(cell)], end = cellTiles_[static_cast<size_t>(exit)];
        if (start < 0 || end < 0) return way;
        grid_.Reset();
        NoVisualSteps steps;
        for (const PlainTileGrid::Tile* tile : PathFinder::AStar(grid_, grid_.Tiles[static_cast<size_t>(start)],
                                                                 grid_.Tiles[static_cast<size_t>(end)], steps))
            way.push_back(tileCells_[static_cast<size_t>(tile->Stt)]);
        return way;
    };
    const auto isEmpty = [&](int c) { return occupant[static_cast<size_t>(c)] == kNoColour; };
    for (const std::vector<int>& way : BoardRules::CandidateWays(cell, level_.exits, positionOf, search))
        if (BoardRules::IsClear(way, isEmpty)) return way;
    return {};
}

std::vector<int> SettledModel::Releasable(const ModelState& state) const {
    std::vector<int> cells;
    if (std::none_of(state.spots.begin(), state.spots.end(), [](const SpotCustomer& s) { return s.colour == kNoColour; }))
        return cells;
    for (size_t i = 0; i < level_.cells.size(); ++i)
        if (state.occupant[i] != kNoColour && !ExitWay(state.occupant, static_cast<int>(i)).empty())
            cells.push_back(static_cast<int>(i));
    return cells;
}

TapResult SettledModel::Tap(const ModelState& state, int cell) const {
    if (cell < 0 || cell >= static_cast<int>(level_.cells.size()) || state.occupant[static_cast<size_t>(cell)] == kNoColour) {
        TapResult refused;
        refused.next = state;
        return refused;
    }
    return PlayTap(level_, state, cell, ExitWay(state.occupant, cell));
}
