/*
 * Computes a burst's particles afresh on each call from its play time and now, keeping nothing
 * between calls. Simulate seeds a hash with the system's id and play time, then takes each
 * particle's direction and speed from it, so a particle keeps its course from frame to frame.
 */
#include "platform/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

// splitmix64: a well-mixed 64-bit value per input.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
float Unit(uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24); }

}  // namespace

void ParticleBurst::Simulate(const engine::ParticleSystem& system, const engine::Vec3& origin, double now,
                             std::vector<Particle>& out) {
    const double age = now - system.playTime();
    // A lifetime of 0 stops here, before the division by it.
    if (!system.hasPlayed() || system.startLifetime <= 0 || age < 0 || age >= system.startLifetime) return;
    const float t = static_cast<float>(age);
    const float progress = t / system.startLifetime;
    const engine::Color tint{system.startColor.r * system.material.color.r, system.startColor.g * system.material.color.g,
                             system.startColor.b * system.material.color.b,
                             system.startColor.a * system.material.color.a * (1 - progress)};
    const double playTime = system.playTime();
    uint64_t playTimeBits = 0;  // memcpy rather than std::bit_cast, which the browser's libc++ lacks
    static_assert(sizeof playTimeBits == sizeof playTime);
    std::memcpy(&playTimeBits, &playTime, sizeof playTimeBits);
    const uint64_t burst = Mix(static_cast<uint64_t>(system.GetInstanceID()) ^ playTimeBits);
    for (int i = 0; i < system.burstCount; ++i) {
        // Particle 0 hashes burst + 0 and burst + 1, particle 1 burst + 2 and burst + 3, so no two
        // share an input.
        const uint64_t a = Mix(burst + static_cast<uint64_t>(i) * 2);
        const uint64_t b = Mix(burst + static_cast<uint64_t>(i) * 2 + 1);
        // Mostly outwards and up, like a puff leaving the ground.
        const float height = -0.2f + 1.2f * Unit(a);
        const float around = 2 * glm::pi<float>() * Unit(b);
        const float flat = std::sqrt(std::max(0.0f, 1 - height * height));
        const engine::Vec3 direction{flat * std::cos(around), height, flat * std::sin(around)};
        const float speed = system.startSpeed * (0.6f + 0.4f * Unit(Mix(a)));
        // Speed falls steadily to zero at the end of life: with speed 4 and lifetime 2, a particle
        // has gone 3 at age 1 and nears 4 at age 2.
        const float travelled = speed * t * (1 - 0.5f * progress);
        out.push_back({origin + direction * travelled, system.startSize * (1 - 0.5f * progress), tint});
    }
}

}  // namespace platform
