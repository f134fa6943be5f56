#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"

// One cell of a level: the customers it supplies (front first), where it stands, gate or not.
struct SlotData {
    std::vector<int32_t> colorHumanList;
    engine::Vec3 slotPosition{0, 0, 0};  // relative to the board's cell container
    bool isGate = false;
    bool operator==(const SlotData&) const = default;
};

struct ObstacleData {
    engine::Vec3 obstaclePosition{0, 0, 0};  // world position
    bool operator==(const ObstacleData&) const = default;
};

// One level. A fresh copy is read for every attempt: play consumes the cells' colour lists and
// counts humanCount down.
struct ChessData {
    int32_t colorCount = 0;
    int32_t humanCount = 0;
    std::vector<SlotData> slotsList;
    std::vector<ObstacleData> obstaclesList;
    std::vector<int32_t> colorHumanList;
    std::vector<int32_t> colorProductList;
    bool operator==(const ChessData&) const = default;
};
