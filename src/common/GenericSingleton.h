#pragma once
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"

// Base of the game-wide managers: Instance reaches the scene's manager of class T, finding it in
// the scene or making one on first use. A slot whose manager was destroyed reads as empty. Base is
// the behaviour the manager is, when parts below its folder reach it as that (LevelStarts).
template <class T, class Base = engine::Behaviour>
class GenericSingleton : public Base {
public:
    static T& Instance() {
        if (T* live = cell().get()) return *live;
        T* found = engine::scene().FindObjectOfType<T>();
        if (!found) {
            engine::GameObject& go = engine::scene().CreateObject(engine::ShortTypeName(typeid(T)));
            found = &go.AddComponent<T>();
        }
        cell() = found;
        return *found;
    }

protected:
    // The base creation step: the first manager created takes the slot; a second one stays
    // alive but is never reached through Instance.
    void OnCreate() override { RegisterAsInstance(); }
    void RegisterAsInstance() {
        if (!cell()) cell() = static_cast<T*>(this);
    }

private:
    static engine::Ref<T>& cell() {
        thread_local engine::Ref<T> instance;  // of the thread's engine
        return instance;
    }
};
