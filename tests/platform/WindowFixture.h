#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "platform/Window.h"

// A small real window drawn without a screen (SDL's offscreen driver on Mesa), an engine with a
// main camera at (0, 0, -5) looking along +z, and fixed frames.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a developer may pick another driver
        window = std::make_unique<platform::Window>(
            platform::WindowOptions{.width = kWidth, .height = kHeight, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR, .readableFrames = true});
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.transform().SetPosition({0, 0, -5});
        eye.AddComponent<engine::Camera>().isMain = true;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(window->RunFrame(engine));
    }

    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    engine::Scene& scene = engine.scene();
    std::unique_ptr<platform::Window> window;
};

// Channels within tolerance of the expected colour.
inline bool Near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
