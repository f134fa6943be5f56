#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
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

void Behaviour::InvokeCall(std::function<void()> call, double seconds) {
    gameObject().scene().engine().scheduler().Invoke(*this, std::move(call), seconds);
}

}  // namespace engine
