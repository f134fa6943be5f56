/*
 * Restarts a scale tween under an id built from the target's instance number, so that a repeated
 * call replaces the pop-in already running on that object; undrawn, the scale stays untouched.
 */
#include "presentation/PopInScale.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {
constexpr float kStartScale = 0.7f;
constexpr double kPopSeconds = 0.3;
}  // namespace

void PlayPopInScale(engine::GameObject& target) {
    if (!engine::engine().drawn()) return;
    const engine::TweenId id{"Scale" + std::to_string(target.GetInstanceID())};
    engine::tweens().Kill(id);
    target.transform().SetLocalScale(engine::Vec3{kStartScale});
    engine::tweens()
        .Scale(target, {1, 1, 1}, kPopSeconds)
        .SetEase(engine::Ease::OutBounce)
        .SetId(id)
        .SetRealTime();
}
