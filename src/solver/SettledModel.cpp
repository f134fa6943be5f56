#include "solver/SettledModel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <utility>

#include "engine/Time.h"
#include "pathfinding/MinHeap.h"

namespace {

// The game's timings, in frames of the fixed 1/60 s step (each an exact number of frames).
constexpr int kFirstColumnPoll = 61;    // columns start 1 s after they were filled, one frame after the board
constexpr int kColumnPoll = 6;          // columns look at their front place every 0.1 s
constexpr int kGlide = 30;              // an advance glides for 0.5 s, then the back place is refilled
constexpr int kFirstGateCheck = 66;     // gates start with their cells and first look 1 s later
constexpr int kGateCheck = 60;          // then once a second
constexpr int kFirstLossCheck = 1;      // the loss check starts with the spots, one frame after the board
constexpr int kLossCheck = 30;          // and counts every 0.5 s
constexpr int kSettleLimit = 60 * 600;  // no transition of a real level takes ten minutes

constexpr float kSecondsPerUnit = 0.25f;  // customers walk 4 units a second, 0.25 s per board cell
constexpr float kReachDistance = 0.75f;   // customers take an item from this far on its -z side
constexpr int kFull = 3;                  // items a customer takes

// Frame tasks that exist from the level start run before any customer's within a frame; their
// relative order follows when they were started: loss check, then the columns, then the gates.
constexpr uint64_t kLossCheckSeq = 1;
constexpr uint64_t kColumnSeq = 2;
constexpr uint64_t kGateSeq = 100;
constexpr uint64_t kWaitingSeq = 1000;  // customers already waiting, in their order
constexpr uint64_t kFirstDynamicSeq = 2000;

int NextOnLattice(int frame, int first, int period) {
    if (frame <= first) return first;
    return first + (frame - first + period - 1) / period * period;
}

int32_t RowFromX(float x) { return std::fmod(x, 1.0f) == 0 ? static_cast<int32_t>(x) : static_cast<int32_t>(x + 0.5f); }

// The tile grid's A* over the normal cells, as the board runs it: weight 1 for an empty cell, 50 for an
// occupied one, the same heap and the same neighbour order, so that ties break the same way.
std::vector<int> AStarWay(const ModelLevel& level, const std::vector<int>& park, const std::vector<int8_t>& occupant,
                          int start, int end) {
    const int n = static_cast<int>(park.size());
    const auto startIt = std::find(park.begin(), park.end(), start);
    const auto endIt = std::find(park.begin(), park.end(), end);
    if (startIt == park.end() || endIt == park.end()) return {};
    struct Tile {
        int32_t row, col, weight, cost;
        int prev;
    };
    std::vector<Tile> tiles(static_cast<size_t>(n));
    std::map<std::pair<int32_t, int32_t>, int> firstAt;
    for (int i = 0; i < n; ++i) {
        const engine::Vec3& p = level.cells[static_cast<size_t>(park[static_cast<size_t>(i)])].position;
        const int32_t weight = occupant[static_cast<size_t>(park[static_cast<size_t>(i)])] == kNoColour ? 1 : 50;
        tiles[static_cast<size_t>(i)] = {RowFromX(p.x), static_cast<int32_t>(p.z), weight,
                                         std::numeric_limits<int32_t>::max(), -1};
        firstAt.emplace(std::make_pair(tiles[static_cast<size_t>(i)].row, tiles[static_cast<size_t>(i)].col), i);
    }
    const int s = static_cast<int>(startIt - park.begin());
    const int e = static_cast<int>(endIt - park.begin());
    auto h = [&](int t) {
        const float dr = static_cast<float>(tiles[static_cast<size_t>(t)].row) - static_cast<float>(tiles[static_cast<size_t>(e)].row);
        const float dc = static_cast<float>(tiles[static_cast<size_t>(t)].col) - static_cast<float>(tiles[static_cast<size_t>(e)].col);
        return std::sqrt(dr * dr + dc * dc);
    };
    MinHeap<int> frontier([&](const int& a, const int& b) {
        const float ka = static_cast<float>(tiles[static_cast<size_t>(a)].cost) + h(a);
        const float kb = static_cast<float>(tiles[static_cast<size_t>(b)].cost) + h(b);
        return ka < kb ? -1 : (kb < ka ? 1 : 0);
    });
    tiles[static_cast<size_t>(s)].cost = 0;
    frontier.Add(s);
    std::vector<bool> seen(static_cast<size_t>(n), false);
    seen[static_cast<size_t>(s)] = true;
    static constexpr std::pair<int32_t, int32_t> kDirections[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    while (frontier.Count() > 0) {
        const int current = frontier.Remove();
        if (current == e) break;
        const Tile& c = tiles[static_cast<size_t>(current)];
        for (const auto& [dr, dc] : kDirections) {
            const auto found = firstAt.find({c.row + dr, c.col + dc});
            if (found == firstAt.end()) continue;
            const int nb = found->second;
            Tile& t = tiles[static_cast<size_t>(nb)];
            const int64_t sum = static_cast<int64_t>(tiles[static_cast<size_t>(current)].cost) + t.weight;
            const int32_t newCost = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
            if (newCost < t.cost) {
                t.cost = newCost;
                t.prev = current;
            }
            if (seen[static_cast<size_t>(nb)]) continue;
            seen[static_cast<size_t>(nb)] = true;
            frontier.Add(nb);
        }
    }
    std::vector<int> way;
    for (int t = e; t >= 0; t = tiles[static_cast<size_t>(t)].prev) way.push_back(park[static_cast<size_t>(t)]);
    std::reverse(way.begin(), way.end());
    return way;
}

double WalkSeconds(const engine::Vec3& from, const engine::Vec3& to) {
    return glm::distance(from, to) * kSecondsPerUnit;  // float item, as the customer works it out
}

// A customer holding a spot while the game runs between two settled moments.
struct Walker {
    enum class Phase { Path, ToSpot, ToItem, Back, Waiting };
    int spot = 0;
    int colour = 0;
    int held = 0;
    engine::Vec3 position{0, 0, 0};
    Phase phase = Phase::Waiting;
    int wake = 0;       // frame its task resumes
    uint64_t seq = 0;   // the task entry that resumes: decides the order within a frame
    uint64_t loopSeq = 0;
    bool moving = false;
    int column = -1;    // the column of the claimed item
    bool gone = false;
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

// The game between two settled moments.
class Run {
public:
    Run(const ModelLevel& level, const ModelState& state) : level_(level), s_(state) {
        const int places = level.placesPerColumn;
        for (size_t c = 0; c < state.columns.size(); ++c) {
            Column column;
            for (int p = 0; p < places; ++p) column.item[static_cast<size_t>(p)] = state.columns[c][static_cast<size_t>(p)];
            column.nextPoll = NextOnLattice(state.frame, kFirstColumnPoll, kColumnPoll);
            columns_.push_back(column);
        }
        std::vector<std::pair<uint32_t, int>> waiting;
        for (size_t i = 0; i < state.spots.size(); ++i)
            if (state.spots[i].colour != kNoColour) waiting.emplace_back(state.spots[i].order, static_cast<int>(i));
        std::sort(waiting.begin(), waiting.end());
        for (size_t rank = 0; rank < waiting.size(); ++rank) {
            const int spot = waiting[rank].second;
            Walker w;
            w.spot = spot;
            w.colour = state.spots[static_cast<size_t>(spot)].colour;
            w.held = state.spots[static_cast<size_t>(spot)].held;
            w.position = level.spots[static_cast<size_t>(spot)];
            w.wake = state.frame;
            w.seq = kWaitingSeq + rank;
            w.loopSeq = w.seq;
            walkers_.push_back(w);
        }
    }

    // Releases the customer of the cell along the way; false when the tap would be refused.
    bool Tap(int cell, const std::vector<int>& way) {
        const int spot = FreeSpot();
        if (spot < 0 || way.empty()) return false;
        Walker w;
        w.spot = spot;
        w.colour = s_.occupant[static_cast<size_t>(cell)];
        w.position = level_.cells[static_cast<size_t>(cell)].position;
        w.phase = Walker::Phase::Path;
        w.moving = true;
        ++counter_;  // the release task
        w.seq = ++counter_;  // its walk off the board
        const double seconds = kSecondsPerUnit * static_cast<float>(way.size() - 1);
        w.wake = s_.frame + FramesFor(seconds);
        w.position = level_.cells[static_cast<size_t>(way.back())].position;  // where the walk ends
        s_.occupant[static_cast<size_t>(cell)] = kNoColour;
        s_.spots[static_cast<size_t>(spot)].colour = w.colour;
        s_.spots[static_cast<size_t>(spot)].held = 0;
        walkers_.push_back(w);
        return true;
    }

    // Plays frames from the state's frame on until the game is won, lost or settled.
    TapOutcome Play(int& endFrame) {
        if (walkers_.empty() && Settled()) {
            endFrame = s_.frame - 1;
            return TapOutcome::Settled;
        }
        for (int f = s_.frame; f < s_.frame + kSettleLimit;) {
            if (const auto outcome = Frame(f)) {
                endFrame = f;
                return *outcome;
            }
            // Settled with every spot held by a stuck customer: the next loss check ends the level.
            if (Settled() && !AllSpotsStuck()) {
                endFrame = f;
                s_.frame = f + 1;
                return TapOutcome::Settled;
            }
            const int next = NextBusyFrame(f);
            if (next > f + 1) SkipTo(next);
            f = next;
        }
        endFrame = s_.frame + kSettleLimit;
        s_.frame = endFrame;
        return TapOutcome::Settled;
    }

    ModelState Result() {
        for (auto& spot : s_.spots) spot = SpotCustomer{};
        std::vector<std::pair<uint64_t, const Walker*>> order;
        for (const Walker& w : walkers_)
            if (!w.gone) order.emplace_back(w.seq, &w);
        std::sort(order.begin(), order.end());
        for (size_t rank = 0; rank < order.size(); ++rank) {
            const Walker& w = *order[rank].second;
            s_.spots[static_cast<size_t>(w.spot)] = {w.colour, w.held, static_cast<uint32_t>(rank)};
        }
        s_.columns.clear();
        for (const Column& column : columns_) s_.columns.push_back(column.item);
        return s_;
    }

private:
    int FreeSpot() const {
        for (size_t i = 0; i < s_.spots.size(); ++i)
            if (s_.spots[i].colour == kNoColour) return static_cast<int>(i);
        return -1;
    }

    // The shelf's answer for a colour: the first column with that colour at its front.
    int FrontColumnOf(int colour) const {
        for (size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].item[0] == colour) return static_cast<int>(c);
        return -1;
    }

    std::optional<TapOutcome> Frame(int f) {
        std::vector<Due>& due = due_;
        due.clear();
        if (f >= kFirstLossCheck && (f - kFirstLossCheck) % kLossCheck == 0) due.push_back({kLossCheckSeq, 0, 0});
        for (size_t c = 0; c < columns_.size(); ++c) {
            const Column& column = columns_[c];
            if (!column.sorting && column.nextPoll == f) due.push_back({kColumnSeq + c, 1, static_cast<int>(c)});
            if (column.sorting && column.sortEnd == f) due.push_back({column.sortSeq, 2, static_cast<int>(c)});
        }
        if (f >= kFirstGateCheck && (f - kFirstGateCheck) % kGateCheck == 0)
            for (size_t g = 0; g < level_.cells.size(); ++g)
                if (level_.cells[g].gate) due.push_back({kGateSeq + g, 3, static_cast<int>(g)});
        for (size_t i = 0; i < walkers_.size(); ++i)
            if (!walkers_[i].gone && walkers_[i].wake == f) due.push_back({walkers_[i].seq, 4, static_cast<int>(i)});
        std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.seq < b.seq; });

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

    bool GateCanRelease(size_t g) const {
        const ModelLevel::Cell& gate = level_.cells[g];
        if (!gate.gate || gate.forward < 0 || s_.supplied[g] >= gate.queue.size()) return false;
        const size_t fwd = static_cast<size_t>(gate.forward);
        return s_.occupant[fwd] == kNoColour && s_.supplied[fwd] >= level_.cells[fwd].queue.size();
    }

    bool ColumnHasWork(const Column& column) const {
        if (column.sorting) return true;
        if (column.item[0] != kNoColour) return false;
        const bool empty = std::all_of(column.item.begin(), column.item.end(), [](int8_t i) { return i == kNoColour; });
        return !empty || s_.supplyNext < static_cast<int>(level_.supply.size());
    }

    // The next frame after f in which anything but idle polling happens: a walk ends, an item stops
    // gliding in front of a waiting customer, a column advances or refills, a gate can release, or
    // the loss check would find every spot stuck. The frames between change nothing.
    int NextBusyFrame(int f) const {
        int next = std::numeric_limits<int>::max();
        for (const Walker& w : walkers_) {
            if (w.gone) continue;
            if (w.phase != Walker::Phase::Waiting) {
                next = std::min(next, w.wake);
                continue;
            }
            const int c = FrontColumnOf(w.colour);
            if (c >= 0 && !columns_[static_cast<size_t>(c)].claimed)
                next = std::min(next, std::max(f + 1, columns_[static_cast<size_t>(c)].glideEnds[0]));
        }
        for (const Column& column : columns_) {
            if (!ColumnHasWork(column)) continue;
            next = std::min(next, column.sorting ? column.sortEnd : column.nextPoll);
        }
        for (size_t g = 0; g < level_.cells.size(); ++g)
            if (GateCanRelease(g)) next = std::min(next, NextOnLattice(f + 1, kFirstGateCheck, kGateCheck));
        if (AllSpotsStuck()) next = std::min(next, NextOnLattice(f + 1, kFirstLossCheck, kLossCheck));
        return next == std::numeric_limits<int>::max() ? f + 1 : std::max(next, f + 1);
    }

    // Jumps over idle frames to frame next, leaving everything as frame-by-frame play would: the
    // waiting customers asked the shelf in every skipped frame (last in frame next - 1, in their
    // order), and idle columns looked at their fronts on their lattice.
    void SkipTo(int next) {
        std::vector<Walker*> waiting;
        for (Walker& w : walkers_)
            if (!w.gone && w.phase == Walker::Phase::Waiting) waiting.push_back(&w);
        std::sort(waiting.begin(), waiting.end(), [](const Walker* a, const Walker* b) { return a->seq < b->seq; });
        for (Walker* w : waiting) {
            counter_ += 2;
            w->seq = counter_ - 1;
            w->wake = next;
        }
        for (Column& column : columns_)
            if (!ColumnHasWork(column)) column.nextPoll = NextOnLattice(next, kFirstColumnPoll, kColumnPoll);
    }

    bool AllSpotsStuck() const {
        size_t stuck = 0;
        for (const Walker& w : walkers_)
            if (!w.gone && !w.moving && FrontColumnOf(w.colour) < 0) ++stuck;
        return stuck == s_.spots.size();
    }

    void PollColumn(Column& column, int f) {
        const int places = level_.placesPerColumn;
        // An empty column with the supply used up still advances every 0.6 s, moving nothing and
        // placing nothing: that changes nothing anyone reads, so here it simply keeps polling.
        const bool empty = std::all_of(column.item.begin(), column.item.end(), [](int8_t i) { return i == kNoColour; });
        const bool supplyLeft = s_.supplyNext < static_cast<int>(level_.supply.size());
        if (column.item[0] != kNoColour || (empty && !supplyLeft)) {
            column.nextPoll = f + kColumnPoll;
            return;
        }
        for (int i = 0; i + 1 < places; ++i) {
            if (column.item[static_cast<size_t>(i + 1)] == kNoColour) continue;
            column.item[static_cast<size_t>(i)] = column.item[static_cast<size_t>(i + 1)];
            column.glideEnds[static_cast<size_t>(i)] = f + kGlide;
            column.item[static_cast<size_t>(i + 1)] = kNoColour;
        }
        column.sorting = true;
        column.sortEnd = f + kGlide;
        column.sortSeq = ++counter_;
    }

    void Refill(Column& column, int f) {
        const size_t back = static_cast<size_t>(level_.placesPerColumn - 1);
        if (s_.supplyNext < static_cast<int>(level_.supply.size())) {
            column.item[back] = static_cast<int8_t>(level_.supply[static_cast<size_t>(s_.supplyNext++)]);
            column.glideEnds[back] = 0;
        }
        column.sorting = false;
        column.nextPoll = f + kColumnPoll;
    }

    void CheckGate(int g) {
        const ModelLevel::Cell& gate = level_.cells[static_cast<size_t>(g)];
        const size_t given = s_.supplied[static_cast<size_t>(g)];
        if (given >= gate.queue.size() || gate.forward < 0) return;
        const size_t fwd = static_cast<size_t>(gate.forward);
        if (s_.occupant[fwd] != kNoColour || s_.supplied[fwd] < level_.cells[fwd].queue.size()) return;
        s_.occupant[fwd] = static_cast<int8_t>(gate.queue[given]);
        ++s_.supplied[static_cast<size_t>(g)];
    }

    // The customer's task resumes; true when this was the level's last customer.
    bool Resume(Walker& w, int f) {
        switch (w.phase) {
            case Walker::Phase::Path: {
                w.moving = false;
                ++counter_;  // the walk to the spot
                w.seq = ++counter_;
                const engine::Vec3& spot = level_.spots[static_cast<size_t>(w.spot)];
                w.wake = f + FramesFor(WalkSeconds(w.position, spot));
                w.moving = true;
                w.position = spot;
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
                column.item[0] = kNoColour;
                column.claimed = false;
                if (++w.held >= kFull) {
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

    bool Poll(Walker& w, int f) {
        const int c = FrontColumnOf(w.colour);
        if (c >= 0 && f >= columns_[static_cast<size_t>(c)].glideEnds[0] && !columns_[static_cast<size_t>(c)].claimed) {
            Column& column = columns_[static_cast<size_t>(c)];
            column.claimed = true;
            const engine::Vec3& front = level_.frontPlaces[static_cast<size_t>(c)];
            const engine::Vec3 target{front.x, w.position.y, front.z - kReachDistance};
            const double seconds = WalkSeconds(w.position, target);
            const uint64_t walk = ++counter_;
            w.phase = Walker::Phase::ToItem;
            w.column = c;
            w.position = target;
            if (seconds == 0) {
                w.wake = f + 1;
                w.seq = w.loopSeq;
            } else {
                w.wake = f + FramesFor(seconds);
                w.seq = walk;
                w.moving = true;
            }
            return false;
        }
        const uint64_t toSpot = ++counter_;
        const uint64_t walk = ++counter_;
        const engine::Vec3& spot = level_.spots[static_cast<size_t>(w.spot)];
        const double seconds = WalkSeconds(w.position, spot);
        if (seconds == 0) {
            w.phase = Walker::Phase::Waiting;
            w.wake = f + 1;
            w.seq = toSpot;
        } else {
            w.phase = Walker::Phase::Back;
            w.wake = f + FramesFor(seconds);
            w.seq = walk;
            w.moving = true;
            w.position = spot;
        }
        return false;
    }

    bool Settled() const {
        for (const Walker& w : walkers_) {
            if (w.gone) continue;
            if (w.phase != Walker::Phase::Waiting || FrontColumnOf(w.colour) >= 0) return false;
        }
        const bool supplyLeft = s_.supplyNext < static_cast<int>(level_.supply.size());
        for (const Column& column : columns_) {
            if (column.sorting) return false;
            if (column.item[0] != kNoColour) continue;
            const bool empty = std::all_of(column.item.begin(), column.item.end(), [](int8_t i) { return i == kNoColour; });
            if (!empty || supplyLeft) return false;
        }
        for (size_t g = 0; g < level_.cells.size(); ++g) {
            const ModelLevel::Cell& gate = level_.cells[g];
            if (!gate.gate || gate.forward < 0 || s_.supplied[g] >= gate.queue.size()) continue;
            const size_t fwd = static_cast<size_t>(gate.forward);
            if (s_.occupant[fwd] == kNoColour && s_.supplied[fwd] >= level_.cells[fwd].queue.size()) return false;
        }
        return true;
    }

    struct Due {
        uint64_t seq;
        int kind;  // 0 loss check, 1 column poll, 2 column refill, 3 gate, 4 customer
        int index;
    };

    const ModelLevel& level_;
    ModelState s_;
    std::vector<Due> due_;  // what runs in the current frame, kept to spare an allocation per frame
    std::vector<Column> columns_;
    std::vector<Walker> walkers_;
    uint64_t counter_ = kFirstDynamicSeq;
};

}  // namespace

int FramesFor(double seconds) {
    // A wait ends on the first later frame whose clock is within the engine's margin of the deadline.
    const double frames = std::ceil((seconds - engine::kTimeEpsilon) * 60.0);
    return std::max(1, static_cast<int>(frames));
}

void ModelLevel::Finish() {
    float exitZ = -100.0f;
    for (const Cell& cell : cells) exitZ = std::max(exitZ, cell.position.z);
    exits.clear();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].position.z == exitZ) exits.push_back(static_cast<int>(i));
    for (Cell& cell : cells) {
        cell.forward = -1;
        if (!cell.gate) continue;
        for (size_t j = 0; j < cells.size(); ++j) {
            const float dz = cells[j].position.z - cell.position.z;
            if (cells[j].position.x == cell.position.x && dz == 1.0f) {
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
    // Columns poll every 6 frames, gates every 60 and the loss check every 30, all on fixed lattices;
    // before the first column poll the phase is the frame itself.
    const int phase = frame < kFirstGateCheck + kGateCheck ? frame : kFirstGateCheck + kGateCheck + frame % kGateCheck;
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

SettledModel::SettledModel(ModelLevel level) : level_(std::move(level)) { level_.Finish(); }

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
    // Usually settled at once; a gate with nothing ahead of it to wait for releases first.
    Run run(level_, state);
    int end = 0;
    run.Play(end);
    return run.Result();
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
    std::vector<int> park;
    for (size_t i = 0; i < level_.cells.size(); ++i)
        if (!level_.cells[i].gate) park.push_back(static_cast<int>(i));
    const engine::Vec3 from = level_.cells[static_cast<size_t>(cell)].position;
    std::vector<std::pair<float, int>> exits;
    for (int exit : level_.exits) exits.emplace_back(glm::distance(from, level_.cells[static_cast<size_t>(exit)].position), exit);
    std::stable_sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<int>> candidates;
    for (const auto& [distance, exit] : exits) {
        std::vector<int> way = AStarWay(level_, park, occupant, cell, exit);
        if (way.empty() || way.front() != cell) continue;
        candidates.push_back(std::move(way));
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    for (const auto& way : candidates) {
        bool clear = true;
        for (size_t i = 1; i < way.size() && clear; ++i) clear = occupant[static_cast<size_t>(way[i])] == kNoColour;
        if (clear) return way;
    }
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
    TapResult result;
    result.next = state;
    if (cell < 0 || cell >= static_cast<int>(level_.cells.size()) || state.occupant[static_cast<size_t>(cell)] == kNoColour)
        return result;
    result.way = ExitWay(state.occupant, cell);
    Run run(level_, state);
    if (!run.Tap(cell, result.way)) return result;
    result.outcome = run.Play(result.endFrame);
    result.next = run.Result();
    return result;
}
