/*
 * Turns world coordinates into whole grid numbers: x 2.5 gives row 3, z 2.5 gives column 2.
 */
#include "pathfinding/TileLayout.h"

#include <cmath>

int32_t TileLayout::RowFromX(float x) {
    if (std::fmod(x, 1.0f) == 0) return static_cast<int32_t>(x);
    return static_cast<int32_t>(x + 0.5f);
}

int32_t TileLayout::ColFromZ(float z) { return static_cast<int32_t>(z); }
