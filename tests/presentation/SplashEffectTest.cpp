// The splash: a random shape in its base colour, opaque for half its life, then fading on real time.
#include "presentation/SplashEffect.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// Creates a splash from a template and follows its colour frame by frame with game time stopped.
// The template sets the fields before the splash starts, because the shape and the base colour are
// already applied when Instantiate returns. With TimeFaded at 1 and 60 frames a second, the alpha
// holds for 29 frames and then falls in 30 equal steps.
TEST(SplashEffect, StaysOpaqueForHalfItsLifeThenFadesOnRealTime) {
    engine::Engine engine{engine::EngineOptions{.seed = 5}};
    engine.time().SetTimeScale(0);  // a paused game does not hold the fade
    const engine::Template recipe{"Splash", [](engine::GameObject& root) {
                                      auto& splash = root.AddComponent<SplashEffect>();
                                      splash.TimeFaded = 1;
                                      splash.baseColor = {0.2f, 0.4f, 0.6f, 0.8f};
                                      splash.spr = &root.AddComponent<engine::SpriteRenderer>();
                                      splash.splashSprArray = {{"Drop"}, {"Blot"}, {"Star"}};
                                  }};
    auto& splash = engine::scene().Instantiate<SplashEffect>(recipe);
    // The shape is random, so the test asks only that it is not the empty sprite.
    EXPECT_NE(splash.spr->sprite, engine::Sprite{});
    EXPECT_EQ(splash.spr->color, splash.baseColor);

    // 29 frames are about 0.483 s, still short of the half life.
    for (int i = 0; i < 29; ++i) engine.Step();
    EXPECT_EQ(splash.spr->color, splash.baseColor);
    // From 0.5 s on each frame takes 1/30 of the alpha away.
    engine.Step();
    EXPECT_NEAR(splash.spr->color.a, 0.8f * 29 / 30, 1e-5f);
    // Frame 44 is the fifteenth fading step, so 15/30 of 0.8 is left, which is 0.4.
    for (int i = 0; i < 14; ++i) engine.Step();
    EXPECT_NEAR(splash.spr->color.a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(splash.spr->color.r, 0.2f);
    // Frame 59 is the thirtieth step and takes the last of the alpha. The further second checks
    // that it does not go below 0.
    for (int i = 0; i < 15; ++i) engine.Step();
    EXPECT_EQ(splash.spr->color.a, 0);
    engine.StepSeconds(1);
    EXPECT_EQ(splash.spr->color.a, 0);
    EXPECT_TRUE(splash.gameObject().activeSelf()) << "stays, fully transparent";
}

TEST(SplashEffect, WithoutItsSpriteOrShapesLogsAndShowsNothing) {
    const struct {
        const char* name;
        bool sprite;
        bool shapes;
        const char* error;
    } cases[] = {
        {"no sprite renderer", false, true, "SplashEffect on \"Splash\": spr is not set; no splash is shown"},
        {"no shapes", true, false, "SplashEffect on \"Splash\": splashSprArray is empty; no splash is shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine{engine::EngineOptions{.seed = 5}};
        // Must exist before Instantiate, since the error is logged during creation.
        engine::LogCapture log;
        const engine::Template recipe{"Splash", [&](engine::GameObject& root) {
                                          auto& splash = root.AddComponent<SplashEffect>();
                                          splash.TimeFaded = 1;
                                          if (c.sprite) splash.spr = &root.AddComponent<engine::SpriteRenderer>();
                                          if (c.shapes) splash.splashSprArray = {{"Drop"}};
                                      }};
        auto& splash = engine::scene().Instantiate<SplashEffect>(recipe);
        EXPECT_TRUE(log.Contains(c.error));
        // Runs past the whole life of 1 s, so the fade also gets its chance to act on the missing
        // part.
        engine.StepSeconds(1.5);
        if (c.sprite) {
            EXPECT_EQ(splash.spr->color, engine::Color{});  // untouched
        }
    }
}

}  // namespace
