#include "level/LevelValidator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

std::string FormatCoordinate(float value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value + 0.0f).ptr;  // + 0 shows -0 as 0
    return std::string(digits, end);
}

std::string FormatPosition(const engine::Vec3& p) {
    return "(" + FormatCoordinate(p.x) + ", " + FormatCoordinate(p.y) + ", " + FormatCoordinate(p.z) + ")";
}

bool IsWhole(double value) { return std::isfinite(value) && value == std::floor(value); }

std::string Indexed(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// The points of the board seen so far, so every cell and obstacle is checked against the grid and
// against the ones before it.
class GridCheck {
public:
    GridCheck(std::string originName, float originX) : originName_(std::move(originName)), originX_(originX) {}

    void Check(const std::string& name, const std::string& subject, const engine::Vec3& p,
               std::vector<LevelFault>& faults) {
        if (p.y != 0) faults.push_back({subject, "off the ground: y must be 0"});
        if (!IsWhole(2.0 * p.x)) {
            faults.push_back({subject, "off the unit grid: x must be a whole or half number"});
        } else if (IsWhole(2.0 * originX_) && !IsWhole(double(p.x) - originX_)) {
            faults.push_back({subject, "off the unit grid: x must differ from " + originName_ + "'s x (" +
                                           FormatCoordinate(originX_) + ") by a whole number"});
        }
        if (!IsWhole(p.z)) faults.push_back({subject, "off the unit grid: z must be a whole number"});
        const auto same = std::find_if(taken_.begin(), taken_.end(), [&](const auto& t) { return t.first == p; });
        if (same != taken_.end()) faults.push_back({subject, "on the same point as " + same->second});
        taken_.emplace_back(p, name);
    }

private:
    std::string originName_;
    float originX_;
    std::vector<std::pair<engine::Vec3, std::string>> taken_;
};

}  // namespace

std::vector<LevelFault> ValidateLevel(const ChessData& data) {
    std::vector<LevelFault> faults;
    const auto& cells = data.slotsList;
    const auto& obstacles = data.obstaclesList;

    int64_t customers = 0;
    for (const SlotData& cell : cells) customers += int64_t(cell.colorHumanList.size());
    if (customers != data.humanCount) {
        faults.push_back({"humanCount", std::to_string(data.humanCount) + ", but the cells hold " +
                                            std::to_string(customers) + " customers"});
    }
    if (cells.empty()) faults.push_back({"slotsList", "no cells: nobody can play this level"});

    float exitZ = -std::numeric_limits<float>::infinity();
    for (const SlotData& cell : cells) exitZ = std::max(exitZ, cell.slotPosition.z);

    GridCheck grid = !cells.empty()       ? GridCheck("slotsList[0]", cells[0].slotPosition.x)
                     : !obstacles.empty() ? GridCheck("obstaclesList[0]", obstacles[0].obstaclePosition.x)
                                          : GridCheck("", 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const SlotData& cell = cells[i];
        const engine::Vec3& p = cell.slotPosition;
        const std::string name = Indexed("slotsList", i);
        const std::string subject = name + " at " + FormatPosition(p);
        if (!cell.isGate && cell.colorHumanList.empty())
            faults.push_back({subject, "normal cell without a customer colour"});
        // humanCount counts the rest too, so the level would never be won.
        if (!cell.isGate && cell.colorHumanList.size() > 1) {
            faults.push_back({subject, "normal cell with " + std::to_string(cell.colorHumanList.size()) +
                                           " customer colours: only its first ever becomes a customer"});
        }
        grid.Check(name, subject, p, faults);
        if (!cell.isGate) continue;
        if (p.z == exitZ) {
            faults.push_back({subject, "gate in the exit row"});
            continue;
        }
        // The gate releases onto the first cell, in board order, straight ahead of it.
        const auto ahead = std::find_if(cells.begin(), cells.end(), [&](const SlotData& other) {
            return other.slotPosition.x == p.x && other.slotPosition.z - p.z == 1.0f;
        });
        if (ahead == cells.end()) {
            faults.push_back({subject, "gate without a cell straight ahead"});
        } else if (ahead->isGate) {
            faults.push_back({subject, "gate whose cell straight ahead, " +
                                           Indexed("slotsList", size_t(ahead - cells.begin())) + ", is a gate"});
        }
    }
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const engine::Vec3& p = obstacles[i].obstaclePosition;
        const std::string name = Indexed("obstaclesList", i);
        grid.Check(name, name + " at " + FormatPosition(p), p, faults);
    }
    return faults;
}
