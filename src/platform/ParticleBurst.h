#pragma once
#include <vector>

#include "engine/Render.h"

namespace platform {

struct Particle {
    engine::Vec3 position;
    float size = 0;
    engine::Color color;
};

// The particles of a system's last burst, worked out on the CPU from the moment it played: each
// flies out from the origin in its own direction, slowing, shrinking and fading over the lifetime.
// Directions come from a hash of the system and the burst, never from the game's random numbers,
// so drawing cannot change how a seeded game plays. Appends to out, so that a frame reuses one list.
class ParticleBurst {
public:
    static void Simulate(const engine::ParticleSystem& system, const engine::Vec3& origin, double now,
                         std::vector<Particle>& out);
};

}  // namespace platform
