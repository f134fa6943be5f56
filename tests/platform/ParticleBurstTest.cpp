// Particle bursts worked out from the moment they played: out, fading, gone after their lifetime,
// the same every time, and never touching the game's random numbers.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "platform/ParticleBurst.h"

using namespace engine;
using platform::ParticleBurst;

namespace {

class ParticleBurstTest : public ::testing::Test {
protected:
    Engine engine{EngineOptions{.seed = 7}};
    // A reference into the engine's scene, so the engine must be declared before it.
    ParticleSystem& smoke = engine.scene().CreateObject("Smoke").AddComponent<ParticleSystem>();
    const Vec3 origin{1, 0, 2};

    // Works out the burst for any moment, forward or back, into a new list, so an empty result
    // means that no particle is alive then.
    std::vector<platform::Particle> At(double now) const {
        std::vector<platform::Particle> particles;
        ParticleBurst::Simulate(smoke, origin, now, particles);
        return particles;
    }
};

}  // namespace

TEST_F(ParticleBurstTest, ParticlesFlyOutAndFadeUntilTheirLifetimeEnds) {
    EXPECT_TRUE(At(0).empty());  // never played
    smoke.startColor = {1, 0.5f, 0, 1};
    smoke.Play();
    const double start = smoke.playTime();

    const auto early = At(start + 0.1);
    const auto late = At(start + 0.5);
    // The loop reads both lists by the same index, so their sizes must agree before it starts.
    ASSERT_EQ(early.size(), static_cast<size_t>(smoke.burstCount));
    ASSERT_EQ(late.size(), early.size());
    for (size_t i = 0; i < early.size(); ++i) {
        EXPECT_GT(glm::distance(late[i].position, origin), glm::distance(early[i].position, origin));
        EXPECT_LT(late[i].color.a, early[i].color.a);
        EXPECT_LT(late[i].size, early[i].size);
        EXPECT_FLOAT_EQ(early[i].color.g, 0.5f);
    }
    // The lifetime's end is exclusive: at exactly that moment the particles are already gone. A
    // moment before the start gives none either.
    EXPECT_TRUE(At(start + smoke.startLifetime).empty());
    EXPECT_TRUE(At(start - 0.01).empty());
}

TEST_F(ParticleBurstTest, ABurstIsRepeatableAndLeavesTheGamesRandomNumbersAlone) {
    smoke.Play();
    Random::Seed(42);
    const auto first = At(smoke.playTime() + 0.2);
    // If the simulation had drawn even one number, this would be a later draw than the first one
    // after seeding with 42, and the comparison below would fail.
    const uint32_t drawAfterSimulating = Random::Next();
    Random::Seed(42);
    EXPECT_EQ(Random::Next(), drawAfterSimulating);

    const auto again = At(smoke.playTime() + 0.2);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again[i].position);
    EXPECT_NE(first.front().position, first.back().position);  // particles spread apart
}
