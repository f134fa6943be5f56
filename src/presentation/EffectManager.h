#pragma once
#include <vector>

#include "common/GenericSingleton.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "presentation/PoolManager.h"

// Places pooled effects in the world, optionally recoloured or with another particle material.
class EffectManager : public GenericSingleton<EffectManager> {
public:
    // Takes a free copy of the effect, moves it to pos, activates it and plays its particle systems;
    // nothing when the pool lacks it.
    void SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos);
    // The same, then every particle system of the effect starts in that colour.
    void SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos, const engine::Color& color);
    // The same, then every particle system of the effect draws with that material.
    void SpawnEffect(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos, const engine::Material& m);
    // Coin texts are not shown in this game.
    void SpawnCoinPlusText(int coin, const engine::Vec3& pos);

private:
    engine::GameObject* Spawn(PoolManager::NameObject nameObjectEffect, const engine::Vec3& pos);
};
