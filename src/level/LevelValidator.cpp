/*
 * Judges whether a parsed level can be played, collecting faults as it goes so that one run can
 * list many. ValidateLevel drives the order: the number of points, the board's span, the counts
 * and colour lists, each cell and obstacle, the food supply, and last the ways out. One GridCheck
 * sees the cells and then the obstacles, and its verdict decides whether the ways out are
 * examined, since that search relies on exact unit steps. Some findings are marked as warnings,
 * which RefusalOf leaves out.
 */
#include "level/LevelValidator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "common/FloatText.h"

namespace {

std::string FormatCoordinate(float value) {
    return FloatText::Shortest(value + 0.0f);  // + 0 shows -0 as 0
}

std::string FormatPosition(const engine::Vec3& p) {
    return "(" + FormatCoordinate(p.x) + ", " + FormatCoordinate(p.y) + ", " + FormatCoordinate(p.z) + ")";
}

bool IsWhole(double value) { return std::isfinite(value) && value == std::floor(value); }

bool InRange(float value) { return std::abs(value) <= kMaxCoordinate; }  // false for NaN too

std::string Indexed(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// The points of the board seen so far, so every cell and obstacle is checked against the grid and
// against the ones before it.
class GridCheck {
public:
    // The first point's x fixes the column offset for the whole board: an even number of columns
    // centred on 0 stands at halves (-1.5, -0.5, 0.5, 1.5), an odd number at whole numbers.
    GridCheck(std::string originName, float originX) : originName_(std::move(originName)), originX_(originX) {}

    void Check(const std::string& name, const std::string& subject, const engine::Vec3& p,
               std::vector<LevelFault>& faults) {
        const size_t before = faults.size();
        if (!InRange(p.x) || !InRange(p.z)) {
            faults.push_back({subject, "off the board's range: x and z must lie within -" +
                                           FormatCoordinate(kMaxCoordinate) + " ... " + FormatCoordinate(kMaxCoordinate)});
        }
        if (p.y != 0) faults.push_back({subject, "off the ground: y must be 0"});
        // Doubling turns halves into whole numbers: 1.5 gives 3 and passes, 1.25 gives 2.5 and
        // fails. The offset test applies only if the first point is itself on halves, or its bad x
        // would be blamed on later points. From -1.5, an x of 0.5 differs by 2 and passes; 0
        // differs by 1.5 and fails.
        if (!IsWhole(2.0 * p.x)) {
            faults.push_back({subject, "off the unit grid: x must be a whole or half number"});
        } else if (IsWhole(2.0 * originX_) && !IsWhole(double(p.x) - originX_)) {
            faults.push_back({subject, "off the unit grid: x must differ from " + originName_ + "'s x (" +
                                           FormatCoordinate(originX_) + ") by a whole number"});
        }
        if (!IsWhole(p.z)) faults.push_back({subject, "off the unit grid: z must be a whole number"});
        // Must come before the point is added, or it would match itself. The first match is named,
        // so a third point on one spot also refers to the first.
        const auto same = std::find_if(taken_.begin(), taken_.end(), [&](const auto& t) { return t.first == p; });
        if (same != taken_.end()) faults.push_back({subject, "on the same point as " + same->second});
        taken_.emplace_back(p, name);
        if (faults.size() > before) allOnGrid_ = false;
    }
    // Whether every point checked so far stands on its own grid point within range: only then do
    // neighbours on the board mean neighbours on the grid.
    bool AllOnGrid() const { return allOnGrid_; }

private:
    std::string originName_;
    float originX_;
    std::vector<std::pair<engine::Vec3, std::string>> taken_;
    bool allOnGrid_ = true;
};

// The number of the cell straight ahead of p (same x, z exactly 1 greater), the first in board
// order as the board finds it; -1 when there is none.
int FindAhead(const std::vector<CellData>& cells, const engine::Vec3& p) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::Vec3& other = cells[i].cellPosition;
        // Both comparisons are exact: for a gate at z -5 only z -4 counts. Gates are not filtered
        // out, so the cell found may itself be a gate.
        if (other.x == p.x && other.z - p.z == 1.0f) return int(i);
    }
    return -1;
}

// The colours that become customers: a normal cell's first, every colour a gate queues.
std::vector<int32_t> CustomerColors(const CellData& cell) {
    if (cell.isGate) return cell.customerColors;
    if (cell.customerColors.empty()) return {};
    return {cell.customerColors.front()};
}

std::string Count(int64_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string ColorTable() { return "the colour table (0-" + std::to_string(kColorNumberCount - 1) + ")"; }

bool InColorTable(int32_t color) { return color >= 0 && color < kColorNumberCount; }

void CheckBoardExtent(const LevelData& data, std::vector<LevelFault>& faults) {
    // The limits start crossed so that the first point in range sets both ends; if none is in
    // range they stay crossed and the function returns without a fault of its own.
    float minX = kMaxCoordinate, maxX = -kMaxCoordinate, minZ = kMaxCoordinate, maxZ = -kMaxCoordinate;
    const auto take = [&](const engine::Vec3& p) {
        if (!InRange(p.x) || !InRange(p.z)) return;  // reported with the cell or obstacle
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    };
    for (const CellData& cell : data.cells) take(cell.cellPosition);
    for (const ObstacleData& obstacle : data.obstaclesList) take(obstacle.obstaclePosition);
    if (minX > maxX || minZ > maxZ) return;
    // The span counts both ends: x from -1.5 to 1.5 is a distance of 3 and makes 4 columns.
    const int columns = int(std::floor(maxX - minX)) + 1, rows = int(std::floor(maxZ - minZ)) + 1;
    if (columns > kMaxBoardSide || rows > kMaxBoardSide) {
        faults.push_back({"the board", "spans " + std::to_string(columns) + " columns and " + std::to_string(rows) +
                                           " rows; a board spans at most " + std::to_string(kMaxBoardSide) + " of each"});
    }
}

void CheckColors(const LevelData& data, std::vector<LevelFault>& faults) {
    // Each colour outside the table once per list, however often the list holds it.
    const auto check = [&](const std::string& subject, const std::vector<int32_t>& colors, const char* what) {
        // Fresh for each list, so a colour wrong in two cells is reported for both, while -1, 0,
        // -1 in one cell gives one fault.
        std::vector<int32_t> reported;
        for (int32_t color : colors) {
            if (InColorTable(color) || std::find(reported.begin(), reported.end(), color) != reported.end()) continue;
            reported.push_back(color);
            faults.push_back({subject, std::string(what) + " " + std::to_string(color) + " is outside " + ColorTable()});
        }
    };
    for (size_t i = 0; i < data.cells.size(); ++i) {
        const CellData& cell = data.cells[i];
        check(Indexed("slotsList", i) + " at " + FormatPosition(cell.cellPosition), cell.customerColors,
              "customer colour");
    }
    check("colorHumanList", data.customerColors, "customer colour");
    check("colorProductList", data.supply, "food colour");
}

// Each customer fetches three items of its colour: fewer leave it waiting for ever, more stay at a
// column's front and bar the items behind them.
void CheckSupply(const LevelData& data, std::vector<LevelFault>& faults) {
    std::map<int32_t, int64_t> customers, items;
    int64_t allCustomers = 0;
    for (const CellData& cell : data.cells) {
        for (int32_t color : CustomerColors(cell)) ++customers[color], ++allCustomers;
    }
    // One fault stands for the whole missing list, rather than one for each colour; a level
    // without customers needs no food and passes here.
    if (data.supply.empty()) {
        if (allCustomers > 0) {
            faults.push_back({"colorProductList", "missing or empty: no food for the level's " +
                                                      Count(allCustomers, "customer")});
        }
        return;
    }
    for (int32_t color : data.supply) ++items[color];
    // Looping over a separate map lets the lookups below add zero entries to customers and items
    // without disturbing the loop; only its keys are used.
    std::map<int32_t, int64_t> colors = customers;  // every colour of either list, in order
    colors.insert(items.begin(), items.end());
    for (const auto& entry : colors) {
        const int32_t color = entry.first;
        // With three items a customer, two customers of colour 4 need 6; a supply of 5 reads as
        // "colour 4: 5 items for 2 customers, who need 6".
        const int64_t need = kItemsPerCustomer * customers[color], have = items[color];
        if (need == have) continue;
        const std::string what = "colour " + std::to_string(color) + ": " + Count(have, "item");
        if (need == 0) {
            faults.push_back({"colorProductList", what + ", but no customer of that colour"});
        } else {
            faults.push_back({"colorProductList", what + " for " + Count(customers[color], "customer") +
                                                      (customers[color] == 1 ? ", who needs " : ", who need ") +
                                                      std::to_string(need)});
        }
    }
}

bool Neighbours(const engine::Vec3& a, const engine::Vec3& b) {
    // Differences of (1, 0) or (0, 1) count; a diagonal (1, 1) and the same point (0, 0) do not.
    // Exact comparison holds because CheckWays runs only when all points are on the grid.
    const float dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
    return (dx == 1 && dz == 0) || (dx == 0 && dz == 1);
}

// A customer walks off over normal cells only, a unit step across or along at a time, to a cell of
// the exit row; the cells reached that way from the exit row are the ones whose customers can leave.
void CheckWays(const LevelData& data, float exitZ, std::vector<LevelFault>& faults) {
    const auto& cells = data.cells;
    // A cell is marked when it joins the frontier, not when it is taken from it, so it joins at
    // most once and the search ends.
    std::vector<bool> reached(cells.size(), false);
    std::vector<size_t> frontier;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Searching backwards from the exit row finds every cell with a way out in one pass, since
        // a step can be taken in either direction.
        if (!cells[i].isGate && cells[i].cellPosition.z == exitZ) reached[i] = true, frontier.push_back(i);
    }
    while (!frontier.empty()) {
        const size_t from = frontier.back();
        frontier.pop_back();
        for (size_t i = 0; i < cells.size(); ++i) {
            // Obstacles need no test: they are not cells, so a spot holding one offers nothing to
            // step on, and AllOnGrid has already ruled out one sharing a cell's point.
            if (reached[i] || cells[i].isGate || !Neighbours(cells[from].cellPosition, cells[i].cellPosition)) continue;
            reached[i] = true;
            frontier.push_back(i);
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        if (reached[i] || cells[i].isGate) continue;
        std::string problem = "walled in: obstacles and gates leave no way over cells to the exit row (z " +
                              FormatCoordinate(exitZ) + ")";
        // A gate's queue comes out on this cell and is stuck with it, so its size is added to the
        // same fault: a gate with 3 colours adds "nor for the 3 customers".
        for (size_t g = 0; g < cells.size(); ++g) {
            if (!cells[g].isGate || cells[g].customerColors.empty() || FindAhead(cells, cells[g].cellPosition) != int(i))
                continue;
            problem += ", nor for the " + Count(int64_t(cells[g].customerColors.size()), "customer") + " that gate " +
                       Indexed("slotsList", g) + " releases here";
        }
        faults.push_back({Indexed("slotsList", i) + " at " + FormatPosition(cells[i].cellPosition), problem});
    }
}

}  // namespace

std::vector<LevelFault> ValidateLevel(const LevelData& data) {
    std::vector<LevelFault> faults;
    const auto& cells = data.cells;
    const auto& obstacles = data.obstaclesList;

    // Before any check that compares points with each other: a huge list is refused at once.
    constexpr size_t maxPoints = size_t(kMaxBoardSide) * kMaxBoardSide;
    if (cells.size() + obstacles.size() > maxPoints) {
        faults.push_back({"the board", std::to_string(cells.size()) + " cells and " + std::to_string(obstacles.size()) +
                                           " obstacles; a board holds at most " + std::to_string(maxPoints) + " (" +
                                           std::to_string(kMaxBoardSide) + " x " + std::to_string(kMaxBoardSide) + ")"});
        return faults;
    }
    CheckBoardExtent(data, faults);

    // Gates count with their whole queue: two normal cells of one colour each and a gate of three
    // make 5.
    int64_t customers = 0;
    for (const CellData& cell : cells) customers += int64_t(cell.customerColors.size());
    if (customers != data.customerCount) {
        faults.push_back({"humanCount", std::to_string(data.customerCount) + ", but the cells hold " +
                                            std::to_string(customers) + " customers"});
    }
    std::vector<int32_t> cellColors;
    for (const CellData& cell : cells) cellColors.insert(cellColors.end(), cell.customerColors.begin(), cell.customerColors.end());
    std::vector<int32_t> listed = data.customerColors;
    // Sorted copies compare by how often each colour occurs, so order does not matter: 2, 0, 1
    // matches 0, 1, 2. A difference is only a warning, as the true at the end marks.
    std::sort(cellColors.begin(), cellColors.end());
    std::sort(listed.begin(), listed.end());
    if (!listed.empty() && listed != cellColors) {  // an empty list says nothing
        faults.push_back({"colorHumanList", "holds other colours than the cells (" + std::to_string(listed.size()) + " listed, " +
                                                std::to_string(cellColors.size()) + " on the cells); play goes by the cells'",
                          true});
    }
    if (cells.empty()) faults.push_back({"slotsList", "no cells: nobody can play this level"});

    // The exit row is the greatest z of any cell, gates included: cells at z -3, -4 and -5 give
    // -3. The low start lets any finite z replace it.
    float exitZ = -std::numeric_limits<float>::infinity();
    for (const CellData& cell : cells) exitZ = std::max(exitZ, cell.cellPosition.z);

    GridCheck grid = !cells.empty()       ? GridCheck("slotsList[0]", cells[0].cellPosition.x)
                     : !obstacles.empty() ? GridCheck("obstaclesList[0]", obstacles[0].obstaclePosition.x)
                                          : GridCheck("", 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const CellData& cell = cells[i];
        const engine::Vec3& p = cell.cellPosition;
        const std::string name = Indexed("slotsList", i);
        const std::string subject = name + " at " + FormatPosition(p);
        if (!cell.isGate && cell.customerColors.empty())
            faults.push_back({subject, "normal cell without a customer colour: it stays empty", true});
        // customerCount counts the rest too, so the level would never be won.
        if (!cell.isGate && cell.customerColors.size() > 1) {
            faults.push_back({subject, "normal cell with " + std::to_string(cell.customerColors.size()) +
                                           " customer colours: only its first ever becomes a customer"});
        }
        grid.Check(name, subject, p, faults);
        if (!cell.isGate) continue;
        // No cell has a greater z, so FindAhead would find none; continue keeps the gate from
        // getting a second fault for the same cause.
        if (p.z == exitZ) {
            faults.push_back({subject, "gate in the exit row"});
            continue;
        }
        // The gate releases onto the first cell, in board order, straight ahead of it.
        const int ahead = FindAhead(cells, p);
        if (ahead < 0) {
            faults.push_back({subject, "gate without a cell straight ahead"});
        } else if (cells[size_t(ahead)].isGate) {
            faults.push_back({subject, "gate whose cell straight ahead, " + Indexed("slotsList", size_t(ahead)) +
                                           ", is a gate"});
        }
    }
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const engine::Vec3& p = obstacles[i].obstaclePosition;
        const std::string name = Indexed("obstaclesList", i);
        // Obstacles go into the same grid after the cells, so one standing on a cell is reported
        // against the obstacle, naming the cell.
        grid.Check(name, name + " at " + FormatPosition(p), p, faults);
    }
    CheckColors(data, faults);
    CheckSupply(data, faults);
    // Asked once the grid has seen every point. Off the grid, cells slightly more or less than a
    // unit step apart would be called walled in on top of their real fault.
    if (grid.AllOnGrid()) CheckWays(data, exitZ, faults);
    return faults;
}
