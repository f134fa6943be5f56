#include "presentation/EffectManager.h"

void EffectManager::SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos) {
    Spawn(nameObjectEffect, pos);
}

void EffectManager::SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos,
                                const engine::Color& color) {
    if (engine::GameObject* effect = Spawn(nameObjectEffect, pos))
        for (engine::ParticleSystem* particles : ParticleSystemsOf(*effect)) particles->startColor = color;
}

void EffectManager::SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos,
                                const engine::Material& m) {
    if (engine::GameObject* effect = Spawn(nameObjectEffect, pos))
        for (engine::ParticleSystem* particles : ParticleSystemsOf(*effect)) particles->material = m;
}

void EffectManager::SpawnCoinPlusText(int, const engine::Vec3&) {}

engine::GameObject* EffectManager::Spawn(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos) {
    engine::GameObject* effect = PoolManager::Instance().GetObject(nameObjectEffect);
    if (!effect) return nullptr;
    effect->transform().SetPosition(pos);
    effect->SetActive(true);
    // Particle systems here have no play-on-activation: the spawn starts their bursts.
    for (engine::ParticleSystem* particles : ParticleSystemsOf(*effect)) particles->Play();
    return effect;
}

std::vector<engine::ParticleSystem*> EffectManager::ParticleSystemsOf(const engine::GameObject& effect) {
    std::vector<engine::ParticleSystem*> systems;
    if (auto* own = effect.GetComponent<engine::ParticleSystem>()) systems.push_back(own);
    for (size_t i = 0; i < effect.childCount(); ++i)
        if (auto* particles = effect.child(i).GetComponent<engine::ParticleSystem>()) systems.push_back(particles);
    return systems;
}
