#include "presentation/SplashEffect.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"

void SplashEffect::OnEnable() {
    const int index = engine::Random::Range(0, static_cast<int>(splashSprArray.size()));
    spr->sprite = splashSprArray.at(index);
    spr->color = baseColor;
    StartCoroutine(C_Fade());
}

engine::Task SplashEffect::C_Fade() {
    const float half = TimeFaded * 0.5f;
    co_await engine::WaitRealSeconds(half);
    engine::Color transparent = baseColor;
    transparent.a = 0;
    float t = 0;
    do {
        t += engine::time().unscaledDeltaTime() / half;
        spr->color = engine::Color::Lerp(baseColor, transparent, std::min(t, 1.0f));
        co_await engine::NextFrame();
    } while (t < 1);
}
