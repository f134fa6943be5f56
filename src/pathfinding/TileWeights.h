#pragma once
#include <cstdint>

// What a step onto a cell's tile costs in a way query: an empty cell 1, a cell with a customer on it
// 50, so that ways go round customers where they can. An infinite weight makes a wall.
struct TileWeights {
    static constexpr int32_t Default = 1;
    static constexpr int32_t Expensive = 50;
    static constexpr int32_t Infinity = 2147483647;

    static constexpr int32_t OfCell(bool empty) { return empty ? Default : Expensive; }
};
