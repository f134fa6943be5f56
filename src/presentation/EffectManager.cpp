/*
 * Turns a pool request into a placed, playing effect. The public spawns share Spawn, which
 * fetches, positions, activates and plays the object; the colour and material variants then
 * overwrite that one setting on the same particle systems that were played.
 */
#include "presentation/EffectManager.h"

namespace {
// The effect's own particle system, then its direct children's, in child order.
template <class Visit>
void ForEachParticleSystem(const engine::GameObject& effect, Visit visit) {
    if (auto* own = effect.GetComponent<engine::ParticleSystem>()) visit(*own);
    // Goes one level down only: a particle system on a grandchild gets no Play call, colour or
    // material from here.
    for (size_t i = 0; i < effect.childCount(); ++i)
        if (auto* particles = effect.child(i).GetComponent<engine::ParticleSystem>()) visit(*particles);
}
}  // namespace

void EffectManager::SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos) {
    Spawn(nameObjectEffect, pos);
}

void EffectManager::SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos,
                                const engine::Color& color) {
    // Play has already been called when the colour is set; a null effect skips the recolouring.
    if (engine::GameObject* effect = Spawn(nameObjectEffect, pos))
        ForEachParticleSystem(*effect, [&](engine::ParticleSystem& particles) { particles.startColor = color; });
}

void EffectManager::SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos,
                                const engine::Material& m) {
    if (engine::GameObject* effect = Spawn(nameObjectEffect, pos))
        ForEachParticleSystem(*effect, [&](engine::ParticleSystem& particles) { particles.material = m; });
}

void EffectManager::SpawnCoinPlusText(int, const engine::Vec3&) {}

engine::GameObject* EffectManager::Spawn(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos) {
    engine::GameObject* effect = PoolManager::Instance().GetObject(nameObjectEffect);
    if (!effect) return nullptr;
    // Position comes before activation, so whatever runs on enabling already finds the effect at
    // pos.
    effect->transform().SetPosition(pos);
    effect->SetActive(true);
    // Particle systems here have no play-on-activation: the spawn starts their bursts.
    ForEachParticleSystem(*effect, [](engine::ParticleSystem& particles) { particles.Play(); });
    return effect;
}

