// The board's exit decision against a plain model of the exit rule, on thousands of random taps:
// the model mirrors the cells into fresh tiles for every exit cell, finds neighbours by scanning
// them and runs A* on a heap of its own, exactly as the rule is written. The board must choose the
// same way, keep the same candidates in the same order and leave the same colours on the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "support/BoardFixture.h"

namespace {

// Decide runs one Query for each exit cell and picks among the ways found. Entry i of cells_, of
// tiles_ and of the colours all describe the same cell, so the three must keep the same order and
// length. The model only reads the board, which must outlive it.
class ExitRuleModel {
public:
    struct Decision {
        std::vector<std::vector<Cell*>> candidates;
        std::vector<Cell*> way;
        std::vector<engine::Color> colours;  // of the path-finding cells' sprites after the last search
    };

    // Gates are left out, so a search can neither cross nor end on one. The rest stay in board
    // order, the order the test also expects from CellsWithoutGates.
    ExitRuleModel(const Board& board, const TileGrid& grid) : board_(board), grid_(grid) {
        for (Cell* cell : board.cells)
            if (cell->cellType == CellType::Normal) cells_.push_back(cell);
    }

    Decision Decide(Cell* tapped) {
        Decision decision;
        const engine::Vec3 from = tapped->transform().position();
        std::vector<std::pair<float, Cell*>> exits;
        for (Cell* exit : board_.exitCells) exits.push_back({glm::distance(from, exit->transform().position()), exit});
        // Only the distance is compared, and the stable sort leaves equally distant exits in
        // exitCells order. Comparing whole pairs would break ties by pointer value, which differs
        // between runs.
        std::stable_sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& exit : exits) {
            // Each search overwrites the colours, so those of the last one remain. A gate in the
            // exit row returns before touching them, leaving the previous search's colours.
            std::vector<Cell*> way = Query(tapped, exit.second, decision.colours);
            // An exit that cannot be reached yields a way holding only the exit itself, which this
            // check drops. If the tapped cell is the exit, that same single-cell way is valid and
            // kept.
            if (!way.empty() && way.front() == tapped) decision.candidates.push_back(way);
        }
        // Stable again: among ways of equal length, the one to the nearer exit stays first.
        std::stable_sort(decision.candidates.begin(), decision.candidates.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
        for (const auto& way : decision.candidates) {
            bool clear = true;
            // Starts at 1 because the tapped cell still holds its own customer. A way of one cell
            // is therefore clear at once.
            for (size_t i = 1; i < way.size(); ++i) clear = clear && way[i]->IsEmpty();
            if (clear) {
                decision.way = way;
                break;
            }
        }
        return decision;
    }

private:
    // The model's indices are ints, -1 where there is none; only found ones are read.
    template <class List>
    static decltype(auto) Entry(List& list, int index) { return list[static_cast<size_t>(index)]; }

    struct Tile {
        int row, col, weight, cost = 0;
        int prev = -1;
    };

    // The cast truncates toward zero, so halves move up: 0.5 becomes 1, -0.5 becomes 0 and -1.5
    // becomes -1. A cell at 0.5 thus shares its row with one at 1.
    static int RowOf(float x) { return std::fmod(x, 1.0f) == 0 ? static_cast<int>(x) : static_cast<int>(x + 0.5f); }

    // When two tiles share a position, the first in board order is found. The later one is never
    // reached as a neighbour, though it can still be the start or end of a search, as those are
    // looked up by cell.
    int Find(int row, int col) const {
        for (size_t i = 0; i < tiles_.size(); ++i)
            if (tiles_[i].row == row && tiles_[i].col == col) return static_cast<int>(i);
        return -1;
    }

    // Cost so far plus the straight-line distance to the end, in float. A tile with cost 3 that
    // lies 3 rows and 4 columns away gets 3 + 5 = 8.
    float Key(int t, int end) const {
        const float dr = static_cast<float>(Entry(tiles_, t).row) - static_cast<float>(Entry(tiles_, end).row);
        const float dc = static_cast<float>(Entry(tiles_, t).col) - static_cast<float>(Entry(tiles_, end).col);
        return static_cast<float>(Entry(tiles_, t).cost) + std::sqrt(dr * dr + dc * dc);
    }

    // The minimum heap with strict comparisons: rises only past a greater parent, sinks to the left
    // child unless the right one is strictly smaller.
    struct Heap {
        const ExitRuleModel& model;
        int end;
        std::vector<int> items;
        // Keys are worked out from the tiles at each comparison. If a waiting tile's cost drops,
        // its key changes but it is not moved in the heap, and this affects the order in which
        // tiles come out.
        bool Less(int a, int b) const { return model.Key(Entry(items, a), end) < model.Key(Entry(items, b), end); }
        void Add(int t) {
            items.push_back(t);
            for (int i = static_cast<int>(items.size()) - 1; i != 0 && Less(i, (i - 1) / 2); i = (i - 1) / 2)
                std::swap(Entry(items, i), Entry(items, (i - 1) / 2));
        }
        // Needs at least one item. With exactly one, the copy is onto itself, the list becomes
        // empty and the loop ends at its first pass.
        int Remove() {
            const int top = items[0];
            items[0] = items.back();
            items.pop_back();
            for (int i = 0;;) {
                int smallest = i;
                const int left = 2 * i + 1, right = 2 * i + 2, last = static_cast<int>(items.size()) - 1;
                if (left <= last && Less(left, smallest)) smallest = left;
                if (right <= last && Less(right, smallest)) smallest = right;
                if (smallest == i) break;
                std::swap(Entry(items, i), Entry(items, smallest));
                i = smallest;
            }
            return top;
        }
    };

    // A* from startCell to endCell. Returns the way with both ends included, or an empty list if
    // either cell is not a path cell.
    std::vector<Cell*> Query(Cell* startCell, Cell* endCell, std::vector<engine::Color>& colours) {
        tiles_.clear();
        for (Cell* cell : cells_) {
            const engine::Vec3 p = cell->transform().position();
            // An occupied tile can be crossed, but at 50 instead of 1, so the search favours
            // detours over empty cells. A way through customers can still become a candidate;
            // Decide then refuses to choose it.
            tiles_.push_back({RowOf(p.x), static_cast<int>(p.z), cell->IsEmpty() ? 1 : 50});
        }
        const auto at = [&](Cell* cell) {
            const auto it = std::find(cells_.begin(), cells_.end(), cell);
            return it == cells_.end() ? -1 : static_cast<int>(it - cells_.begin());
        };
        const int start = at(startCell), end = at(endCell);
        if (start < 0 || end < 0) return {};

        colours.assign(tiles_.size(), engine::Color::White());
        for (size_t i = 0; i < tiles_.size(); ++i)
            colours[i] = tiles_[i].weight == 1 ? grid_.TileColor_Default : grid_.TileColor_Expensive;
        Entry(colours, start) = grid_.TileColor_Start;
        // Set after the start colour, so a tapped cell that is itself the exit ends up with the
        // end colour.
        Entry(colours, end) = grid_.TileColor_End;
        // Stands for not reached yet; any real cost is lower, so the first visit to a tile always
        // records its cost and predecessor.
        for (Tile& tile : tiles_) tile.cost = std::numeric_limits<int32_t>::max();
        Entry(tiles_, start).cost = 0;
        Heap frontier{*this, end, {}};
        frontier.Add(start);
        std::vector<bool> seen(tiles_.size());
        Entry(seen, start) = true;
        while (!frontier.items.empty()) {
            const int current = frontier.Remove();
            if (current != start && current != end) Entry(colours, current) = grid_.TileColor_Visited;
            // The search ends when the end tile is taken from the heap, not when it is first seen,
            // so its cost can still improve while it waits.
            if (current == end) break;
            // The order matters: costs are compared strictly, so among equally cheap routes the
            // first one found keeps its place as predecessor. The step toward greater z, where the
            // exit row lies, comes first.
            const int steps[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
            for (const auto& step : steps) {
                const int next = Find(Entry(tiles_, current).row + step[0], Entry(tiles_, current).col + step[1]);
                if (next < 0) continue;
                // Added in 64 bits, so the sum cannot overflow before it is compared. Once it is
                // below an int cost, the cast back loses nothing.
                const int64_t cost = static_cast<int64_t>(Entry(tiles_, current).cost) + Entry(tiles_, next).weight;
                if (cost < Entry(tiles_, next).cost) {
                    Entry(tiles_, next).cost = static_cast<int>(cost);
                    Entry(tiles_, next).prev = current;
                }
                // Comes after the cost update on purpose: a cheaper route to a tile already seen
                // still changes its cost and predecessor, but the tile enters the heap only once.
                if (Entry(seen, next)) continue;
                Entry(seen, next) = true;
                frontier.Add(next);
                if (next != end) Entry(colours, next) = grid_.TileColor_Frontier;
            }
        }
        std::vector<Cell*> way;
        // Follows the predecessors back from the end. The start's cost of 0 can never be undercut,
        // so its predecessor stays -1 and stops the walk. An unreached end stops at once, leaving
        // just the end cell.
        for (int t = end; t >= 0; t = Entry(tiles_, t).prev) way.insert(way.begin(), Entry(cells_, t));
        // Only the cells between the two ends get the path colour; a way of one or two cells has
        // none.
        for (size_t i = 1; i + 1 < way.size(); ++i) Entry(colours, at(way[i])) = grid_.TileColor_Path;
        return way;
    }

    const Board& board_;
    const TileGrid& grid_;
    std::vector<Cell*> cells_;
    std::vector<Tile> tiles_;
};

// A random board of up to 6 x 6 grid points on whole or half columns (now and then both, so two
// cells share a tile position), with holes, gates, customers and a shuffled board order.
LevelData RandomBoard(std::mt19937& random) {
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const int columns = 1 + static_cast<int>(random() % 6), rows = 1 + static_cast<int>(random() % 6);
    // Four columns start at -1.5 (half columns) or -2 (whole ones). With an odd number both
    // formulas give the same whole start, for example -2 for five.
    const float firstX = chance(50) ? -0.5f * static_cast<float>(columns - 1) : -static_cast<float>(columns / 2);
    const int holes = static_cast<int>(random() % 35), gates = chance(40) ? static_cast<int>(random() % 15) : 0;
    const int customers = 30 + static_cast<int>(random() % 71);
    LevelData level;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (chance(holes)) continue;
            float x = firstX + static_cast<float>(c);
            // On whole columns the shift causes the shared positions: a cell moved from 0 to 0.5
            // takes row 1, the same as its neighbour at 1.
            if (chance(3)) x += 0.5f;
            const float z = -3.0f - static_cast<float>(r);
            if (chance(gates)) {
                level.cells.push_back(BoardFixture::Gate(x, z, {1, 2}));
            } else {
                // One colour at most, so a cell whose customer leaves stays empty.
                level.cells.push_back(BoardFixture::CellRecord(x, z, chance(customers) ? std::vector<int32_t>{0} : std::vector<int32_t>{}));
            }
        }
    }
    // Board order decides ties and shared positions, so it must not simply follow the grid.
    std::shuffle(level.cells.begin(), level.cells.end(), random);
    return level;
}

TEST(ExitSearchModel, TheBoardDecidesEveryTapAsTheModelDoes) {
    // The fixed seed repeats the same boards on every run with one standard library. Another
    // library may shuffle differently and so produce other boards.
    std::mt19937 random(20261223);
    int decided = 0, released = 0;
    for (int boardIndex = 0; boardIndex < 400; ++boardIndex) {
        BoardFixture fixture;
        Board& board = fixture.MakeBoard(RandomBoard(random));
        // The customers appear only after the board's first tenth of a second; without this step
        // every cell would be empty and no tap would be tried.
        fixture.SettleBoard();
        ExitRuleModel model(board, *board.tileGrid);
        std::vector<Cell*> normal = board.CellsWithoutGates();
        for (Cell* tapped : board.cells) {
            if (tapped->IsEmpty()) continue;
            SCOPED_TRACE("board " + std::to_string(boardIndex) + ", tap at x " +
                         std::to_string(tapped->transform().position().x) + " z " +
                         std::to_string(tapped->transform().position().z));
            // The model decides first, on the very state the board is about to search, and changes
            // nothing on it.
            const ExitRuleModel::Decision expected = model.Decide(tapped);
            const std::vector<Cell*> way = board.FindWayOut(tapped);
            ++decided;
            released += way.empty() ? 0 : 1;
            ASSERT_EQ(way, expected.way);
            ASSERT_EQ(board.candidateWays.size(), expected.candidates.size());
            for (size_t i = 0; i < expected.candidates.size(); ++i)
                ASSERT_EQ(board.candidateWays[i].cells, expected.candidates[i]) << "candidate " << i;
            // No colours means that no exit could be searched, for instance when the exit row
            // holds only gates, so there is nothing to compare the sprites with.
            if (expected.colours.empty()) continue;
            for (size_t i = 0; i < normal.size(); ++i)
                ASSERT_EQ(normal[i]->gameObject().GetComponent<engine::SpriteRenderer>()->color, expected.colours[i])
                    << "cell " << i;
        }
        // Some customers leave between taps, as in play, so later boards see gaps.
        for (Cell* cell : board.cells)
            if (!cell->IsEmpty() && random() % 4 == 0) cell->ForgetCustomer();
        // Second round on the thinned board, comparing only the chosen way. These taps add to
        // decided but not to released.
        for (Cell* tapped : board.cells) {
            if (tapped->IsEmpty()) continue;
            ASSERT_EQ(board.FindWayOut(tapped), model.Decide(tapped).way) << "board " << boardIndex << " after leaving";
            ++decided;
        }
    }
    // Guards against a generator that yields hardly any taps, in which case the comparisons above
    // would pass without proving much.
    EXPECT_GT(decided, 3000);
    EXPECT_GT(released, decided / 10);  // the boards are not all jammed
}

}  // namespace
