#pragma once
#include <cstdint>
#include <string>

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
    // The generator's whole state as text, and back: the draws after a restore repeat those after
    // the save. A text that is not a state leaves the generator as it was and returns false.
    static std::string SaveState();
    static bool RestoreState(const std::string& state);
};

}  // namespace engine
