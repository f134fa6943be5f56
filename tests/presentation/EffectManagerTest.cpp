// Effects placed from the pool: position, activation, and the particle systems a recolour reaches.
#include "presentation/EffectManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/ShelfFixture.h"

namespace {

using Key = PoolManager::NameObject;

// Spawns effects through EffectManager from the shelf fixture's pool and inspects the copies that
// come out. One test goes through the plain, coloured and material forms of SpawnEffect and checks
// three levels of particle systems; the other asks for an effect that has no pool.
class EffectManagerTest : public ShelfFixture {
protected:
    // The scene has had its first frame before a test body starts.
    EffectManagerTest() { engine.Step(); }
};

TEST_F(EffectManagerTest, SpawnPlacesPlaysAndRecoloursOwnAndDirectChildParticles) {
    const engine::Color red{1, 0, 0, 1};
    const engine::Material glow{"Glow", {0, 1, 0, 1}, ""};
    const engine::Vec3 at{1, 2, 3};
    const struct {
        const char* form;
        std::function<void()> spawn;
        bool recoloured, rematerialled;
    } cases[] = {
        {"plain", [&] { EffectManager::Instance().SpawnEffect(Key::Effect_SmokeBurst, at); }, false, false},
        {"colour", [&] { EffectManager::Instance().SpawnEffect(Key::Effect_SmokeBurst, at, red); }, true, false},
        {"material", [&] { EffectManager::Instance().SpawnEffect(Key::Effect_SmokeBurst, at, glow); }, false, true},
    };
    // Index 1 is the smoke burst's pool in the fixture. No frame runs between the spawns, so
    // earlier copies stay in use and case i gets copy i.
    const auto& copies = pool->ObjectPools[1].listObject;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        c.spawn();
        engine::GameObject& effect = *copies[i];
        EXPECT_TRUE(effect.activeInHierarchy()) << c.form;
        EXPECT_TRUE(engine::VectorsEqual(effect.transform().position(), at)) << c.form;
        auto* own = effect.GetComponent<engine::ParticleSystem>();
        auto* child = effect.child(0).GetComponent<engine::ParticleSystem>();
        auto* grandchild = effect.child(0).child(0).GetComponent<engine::ParticleSystem>();
        for (auto* reached : {own, child}) {
            EXPECT_TRUE(reached->hasPlayed()) << c.form;
            // Comparing with the flag checks both ways: the colour form must set red, and the
            // other two must not.
            EXPECT_EQ(reached->startColor == red, c.recoloured) << c.form;
            EXPECT_EQ(reached->material == glow, c.rematerialled) << c.form;
        }
        // The spawn reaches the effect and its direct children only. The grandchild is not played
        // and keeps its default colour and material.
        EXPECT_FALSE(grandchild->hasPlayed()) << c.form;
        EXPECT_EQ(grandchild->startColor, engine::Color{}) << c.form;
        EXPECT_EQ(grandchild->material, engine::Material{}) << c.form;
    }
}

TEST_F(EffectManagerTest, EffectWithoutPoolIsSkipped) {
    EffectManager& effects = EffectManager::Instance();
    const int objects = engine::Object::LiveObjectCount();
    effects.SpawnEffect(Key::Effect_CubeBreak, {0, 0, 0}, engine::Color{});
    // An unchanged count shows that no object was created in place of the missing copy.
    EXPECT_EQ(engine::Object::LiveObjectCount(), objects);
}

}  // namespace
