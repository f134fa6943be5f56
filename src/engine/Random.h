#pragma once
#include <cstdint>

namespace engine {

// The one generator behind every random draw of the game (one per thread, seeded by its engine), so
// a seed replays a whole run.
class Random {
public:
    static void Seed(uint64_t seed);
    static void SeedFromSystem();
    // An integer with min <= n < max; min when the range is empty.
    static int Range(int min, int max);
    // A float with min <= f <= max (both ends can be drawn).
    static float Range(float min, float max);
    // Raw 32 random bits.
    static uint32_t Next();
};

}  // namespace engine
