#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Task.h"

// A splash sprite of a random shape: fully visible for half its life, then fading out on real time.
class SplashEffect : public engine::Behaviour {
public:
    // Set by the scene.
    float TimeFaded = 0;  // seconds: half visible, half fading
    engine::Color baseColor;
    engine::Ref<engine::SpriteRenderer> spr;
    std::vector<engine::Sprite> splashSprArray;

protected:
    void OnEnable() override;

private:
    engine::Task Fade();
};
