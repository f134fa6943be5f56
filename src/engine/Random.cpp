#include "engine/Random.h"

#include <random>
#include <sstream>

namespace engine {
namespace {
std::mt19937& generator() {
    thread_local std::mt19937 instance(5489u);  // seeded by the thread's engine
    return instance;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    generator().seed(sequence);
}

void Random::SeedFromSystem() {
    std::random_device device;
    Seed((static_cast<uint64_t>(device()) << 32) | device());
}

std::string Random::SaveState() {
    std::ostringstream out;
    out << generator();
    return out.str();
}

bool Random::RestoreState(const std::string& state) {
    std::istringstream in(state);
    std::mt19937 restored;
    if (!(in >> restored)) return false;
    generator() = restored;
    return true;
}

uint32_t Random::Next() { return static_cast<uint32_t>(generator()()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Rejection sampling keeps every value equally likely (and the draw sequence ours, not the
    // standard library's distribution, so results match on every platform).
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(Next()) / 4294967295.0;  // 0 and 1 both reachable
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
