#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

// A customer fetches this many food items of its colour, so a level's supply holds this many per
// customer; the customer's hands show as many.
inline constexpr int32_t kItemsPerCustomer = 3;

// One cell of a level: the customers it supplies (front first), where it stands, gate or not.
struct CellData {
    std::vector<int32_t> customerColors;
    engine::Vec3 cellPosition{0, 0, 0};  // relative to the board's cell container
    bool isGate = false;
    bool operator==(const CellData&) const = default;
};

struct ObstacleData {
    engine::Vec3 obstaclePosition{0, 0, 0};  // world position
    bool operator==(const ObstacleData&) const = default;
};

// One level. A fresh copy is read for every attempt: play consumes the cells' colour lists and
// counts customerCount down.
struct LevelData {
    int32_t colorCount = 0;
    int32_t customerCount = 0;
    std::vector<CellData> cells;
    std::vector<ObstacleData> obstaclesList;
    std::vector<int32_t> customerColors;
    std::vector<int32_t> supply;
    bool operator==(const LevelData&) const = default;
};
