/*
 * Builds each pool's container and first copies at Start, then lends inactive copies out through
 * GetObject. A copy's active state is the only record of whether it is in use: there is no call to
 * return one, so deactivating it frees it. While the manager is enabled, level starts run
 * RefreshAll, which reclaims the copies.
 */
#include "presentation/PoolManager.h"

#include "engine/Engine.h"
#include "common/LevelStarts.h"

namespace {
constexpr int kCopiesAtStart = 10;
}

const char* PoolManager::NameOf(NameObject nameObject) {
    switch (nameObject) {
        case NameObject::Effect_Splash: return "Effect_Splash";
        case NameObject::Effect_CubeBreak: return "Effect_CubeBreak";
        case NameObject::Effect_SmokeBurst: return "Effect_SmokeBurst";
        case NameObject::FoodItem: return "Product";
    }
    return "";
}

void PoolManager::OnEnable() {
    levelStarts_.Subscribe<&PoolManager::RefreshAll>(this);
}

void PoolManager::OnDisable() {
    levelStarts_.Unsubscribe<&PoolManager::RefreshAll>(this);
}

void PoolManager::Start() { GenerateObjectPool(); }

void PoolManager::GenerateObjectPool() {
    for (ObjectPool& pool : ObjectPools) {
        pool.parent = &engine::scene().CreateObject(NameOf(pool.nameObject), &gameObject());
        for (int i = 0; i < kCopiesAtStart; ++i) MakeCopy(pool);
    }
}

// Until the caller activates the copy it still counts as free, so a second call before that
// returns the same one.
engine::GameObject* PoolManager::GetObject(NameObject name) {
    ObjectPool* chosen = nullptr;
    for (ObjectPool& pool : ObjectPools)
        if (pool.nameObject == name) chosen = &pool;
    if (!chosen) return nullptr;
    for (const auto& copy : chosen->listObject)
        if (copy && !copy->activeInHierarchy()) return copy.get();
    return &MakeCopy(*chosen);
}

void PoolManager::RefreshItem(NameObject name) {
    for (ObjectPool& pool : ObjectPools) {
        if (pool.nameObject != name) continue;
        for (const auto& copy : pool.listObject) {
            if (!copy) continue;
            // A user may have moved the copy under another object; it goes back under its
            // container before being switched off.
            copy->SetParent(pool.parent.get(), true);
            copy->SetActive(false);
        }
    }
}

void PoolManager::RefreshAll() {
    // Walks the enum by number, so its values must stay contiguous from 0 and kLastNameObject must
    // name the highest.
    for (int key = 0; key <= static_cast<int>(kLastNameObject); ++key) RefreshItem(static_cast<NameObject>(key));
}

engine::GameObject& PoolManager::MakeCopy(ObjectPool& pool) {
    engine::GameObject& copy = engine::scene().Instantiate(pool.objectTemplate, pool.parent.get());
    copy.SetActive(false);
    pool.listObject.emplace_back(copy);
    return copy;
}
