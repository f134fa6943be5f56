#pragma once
#include <cstddef>
#include <glm/geometric.hpp>

#include "engine/Math.h"

// How customers move and when the waiting spots look for a loss: the values and the float
// arithmetic the customers work with, read by them and by the solver's model of them.
struct CustomerRules {
    CustomerRules() = delete;

    // Customers walk 4 units a second, and take 0.25 s per cell of their way off the board.
    static constexpr float kSecondsPerUnit = 0.25f;
    // A customer takes an item standing this far in front of it, on the side facing the board.
    static constexpr float kReachDistance = 0.75f;
    // The waiting spots look whether every spot is held by a stuck customer this often.
    static constexpr double kLossCheckSeconds = 0.5;

    // The walk straight from one point to another, worked out in single precision.
    static double WalkSeconds(const engine::Vec3& from, const engine::Vec3& to) {
        return glm::distance(from, to) * kSecondsPerUnit;
    }
    // The walk along a way off the board that steps onto this many cells.
    static double WaySeconds(size_t steps) { return kSecondsPerUnit * static_cast<float>(steps); }
    // Where a customer at height y stands to take the item at itemPosition.
    static engine::Vec3 ReachPoint(const engine::Vec3& itemPosition, float y) {
        return {itemPosition.x, y, itemPosition.z - kReachDistance};
    }
};
