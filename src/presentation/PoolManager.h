#pragma once
#include <vector>

#include "common/GenericSingleton.h"
#include "common/LevelStarts.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

// Keeps reusable copies of the food item and the effects, so play creates no objects once the pools
// are big enough. Every level start takes all copies back.
class PoolManager : public GenericSingleton<PoolManager> {
public:
    // The key of a pool; the value's name also names the pool's container object.
    enum class NameObject { Effect_Splash = 0, Effect_CubeBreak = 1, Effect_SmokeBurst = 2, FoodItem = 3 };
    static constexpr NameObject kLastNameObject = NameObject::FoodItem;
    static const char* NameOf(NameObject nameObject);

    // One pool, as the scene lists it.
    struct ObjectPool {
        engine::Ref<engine::GameObject> parent;  // container of the copies, made at generation
        engine::Template objectTemplate;         // what the copies are made from
        NameObject nameObject = NameObject::Effect_Splash;
        std::vector<engine::Ref<engine::GameObject>> listObject;  // every copy ever made, oldest first
    };

    std::vector<ObjectPool> ObjectPools;  // set by the scene; a key may appear more than once

    // Ten inactive copies per pool, each pool under a container named after its key.
    void GenerateObjectPool();
    // A free (inactive) copy from the last pool with that key, made anew when all are in use; nothing
    // when no pool has the key. The caller places and activates it.
    engine::GameObject* GetObject(NameObject name);
    // Takes back every copy of every pool with that key.
    void RefreshItem(NameObject name);
    void RefreshAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::GameObject& MakeCopy(ObjectPool& pool);

    LevelStartsListening levelStarts_;
};
