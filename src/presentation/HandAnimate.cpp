/*
 * Plays the hand's scale tweens: a quick one when it is enabled, and one on Hide whose completion
 * switches the object off.
 */
#include "presentation/HandAnimate.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {
constexpr double kTweenSeconds = 0.1;
constexpr float kShownScale = 0.9f;
}  // namespace

void HandAnimate::OnEnable() {
    if (!engine::engine().drawn()) return;
    // Hide tags its tween with this id, so a hide left over from before cannot switch the newly
    // shown hand off.
    engine::tweens().Kill(gameObject().GetInstanceID());
    transform().SetLocalScale({1, 1, 1});
    engine::tweens().Scale(gameObject(), engine::Vec3{kShownScale}, kTweenSeconds);
}

void HandAnimate::Hide() {
    engine::GameObject& figure = gameObject();
    if (!engine::engine().drawn()) return figure.SetActive(false);
    engine::Ref<engine::GameObject> target = figure;
    engine::tweens()
        .Scale(figure, {1, 1, 1}, kTweenSeconds)
        .SetId(figure.GetInstanceID())
        .OnComplete([target] {
            if (target) target->SetActive(false);
        });
}
