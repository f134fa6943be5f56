// The pop-in of bubbles (on activation) and buttons (on click): restarts from 0.7, on real time.
#include "presentation/PopInScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "presentation/AnimateScaleBubble.h"
#include "presentation/ButtonAnimation.h"

namespace {

// Runs one sequence of replays and frame steps over two components that share the same pop: one
// replays when its object is switched on again, the other on a click. Each table row supplies how
// to attach the component and how to trigger it, and each gets a fresh engine. The scale is read
// from the transform, and the last check counts the running tweens by their id.
TEST(PopInScale, ReplayWithinThePopRestartsItFromSevenTenths) {
    const struct {
        const char* name;
        void (*attach)(engine::GameObject&);
        void (*replay)(engine::GameObject&);
    } cases[] = {
        {"bubble, switched on again", [](engine::GameObject& go) { go.AddComponent<AnimateScaleBubble>(); },
         [](engine::GameObject& go) {
             go.SetActive(false);
             go.SetActive(true);
         }},
        {"button, clicked again",
         [](engine::GameObject& go) {
             go.AddComponent<engine::Button>();
             go.AddComponent<ButtonAnimation>();
         },
         [](engine::GameObject& go) { go.GetComponent<engine::Button>()->onClick.Invoke(); }},
    };
    for (const auto& c : cases) {
        engine::Engine engine{engine::EngineOptions{.seed = 1}};
        engine.time().SetTimeScale(0);  // the pop plays on real time
        auto& go = engine::scene().CreateObject("Pop");
        c.attach(go);
        c.replay(go);
        EXPECT_EQ(go.transform().localScale(), engine::Vec3(0.7f)) << c.name;
        // Six frames are 0.1 s, a third of the pop, so the next replay interrupts it midway.
        for (int i = 0; i < 6; ++i) engine.Step();
        EXPECT_GT(go.transform().localScale().x, 0.7f) << c.name;

        c.replay(go);
        EXPECT_EQ(go.transform().localScale(), engine::Vec3(0.7f)) << c.name;
        // At 60 frames a second, 17 frames are about 0.283 s and the 18th reaches 0.3 s, where the
        // scale must be exactly 1.
        for (int i = 0; i < 17; ++i) engine.Step();
        EXPECT_LT(go.transform().localScale().x, 1) << c.name << ": the pop runs 0.3 s from the replay";
        engine.Step();
        EXPECT_EQ(go.transform().localScale(), engine::Vec3(1)) << c.name;

        c.replay(go);
        engine.Step();
        c.replay(go);
        // Kill returns how many tweens it stopped under this id. Two would mean that the earlier
        // pop was still running beside the new one.
        EXPECT_EQ(engine::tweens().Kill("Scale" + std::to_string(go.GetInstanceID())), 1)
            << c.name << ": the replay replaces the running pop";
    }
}

}  // namespace
