#include "presentation/DisableByTime.h"

#include "engine/Engine.h"
#include "engine/Time.h"

void DisableByTime::OnEnable() { Timer = 0; }

void DisableByTime::Update() {
    Timer += engine::time().deltaTime();
    // The rule of the waits of frame tasks, so a timer and a wait of equal length agree.
    if (engine::DurationReached(Timer, TimeDisable)) DisableObject(gameObject());
}

void DisableByTime::DisableObjectByTime(engine::GameObject& go, float time) {
    StartCoroutine(DisableLater(go, time));
}

engine::Task DisableByTime::DisableLater(engine::Ref<engine::GameObject> go, float time) {
    co_await engine::WaitSeconds(time);
    if (go) DisableObject(*go);
}
