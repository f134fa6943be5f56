#include "presentation/SplashEffect.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Random.h"

void SplashEffect::OnEnable() {
    if (!spr || splashSprArray.empty()) {
        engine::LogFault(*this, std::string(spr ? "splashSprArray is empty" : "spr is not set") + "; no splash is shown");
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(splashSprArray.size()));
    // Drawn or not, the splash takes its random number, so the game's later draws stay the same.
    if (!engine::engine().drawn()) return;
    spr->sprite = splashSprArray.at(static_cast<size_t>(index));
    spr->color = baseColor;
    StartCoroutine(Fade());
}

engine::Task SplashEffect::Fade() {
    const float half = TimeFaded * 0.5f;
    co_await engine::WaitRealSeconds(half);
    engine::Color transparent = baseColor;
    transparent.a = 0;
    float t = 0;
    do {
        t += engine::time().unscaledDeltaTime() / half;
        if (!spr) co_return;  // the sprite went with its object
        spr->color = engine::Color::Lerp(baseColor, transparent, std::min(t, 1.0f));
        co_await engine::NextFrame();
    } while (t < 1);
}
