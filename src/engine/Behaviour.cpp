/*
 * Hands a behaviour's coroutines and delayed calls to its engine's scheduler, with the behaviour
 * as their owner, and records which behaviours threw. The failure path works on handles instead of
 * pointers, because the failing call may have destroyed its own object.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Behaviour::~Behaviour() = default;

Coroutine Behaviour::StartCoroutine(Task task) {
    if (!gameObject().activeInHierarchy()) {
        // Nothing would ever stop it: deactivation is what ends an object's tasks.
        Log::Error("StartCoroutine on the inactive object \"" + gameObject().name() + "\" was ignored");
        return {};
    }
    return gameObject().scene().engine().scheduler().Start(*this, std::move(task));
}

void Behaviour::StopCoroutine(Coroutine coroutine) { gameObject().scene().engine().scheduler().Stop(coroutine); }

void Behaviour::StopAllCoroutines() { gameObject().scene().engine().scheduler().StopAll(*this, false); }

void Behaviour::Failed(std::string_view stepName, ObjectHandle behaviour) {
    LogCallFailure(stepName, behaviour);
    MarkFaulted(behaviour);
}

void Behaviour::MarkFaulted(ObjectHandle behaviour) {
    // Resolving a destroyed behaviour gives null, so nothing is written. Storing the frame number
    // instead of a flag lets the mark lapse by itself once the count moves on.
    if (auto* b = dynamic_cast<Behaviour*>(Object::Resolve(behaviour))) b->faultedFrame_ = Engine::Current().time().frameCount();
}

void Behaviour::InvokeCall(std::function<void()> call, double seconds) {
    gameObject().scene().engine().scheduler().Invoke(*this, std::move(call), seconds);
}

}  // namespace engine
