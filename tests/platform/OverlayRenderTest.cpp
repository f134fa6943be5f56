// The win card drawn by the real renderer in windows of several shapes: its dimming darkens every
// pixel along the window's four edges, where a portrait-sized dimming left bands and sides bright.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "level/LevelList.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "scene/GameScene.h"
#include "screens/ScreenSwitcher.h"

using namespace engine;

namespace {

// A plain sum of the channels, good enough for comparing a pixel with itself in two pictures.
float Brightness(const Color& c) { return c.r + c.g + c.b; }

}  // namespace

// For each window shape the same scene is drawn twice, without and then with the win card, and the
// border pixels of the two pictures are compared.
TEST(OverlayRender, TheWinCardsDimmingDarkensEveryPixelAlongTheWindowsEdges) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a developer may pick another driver
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{390, 844}, Shape{844, 390}, Shape{1280, 720}, Shape{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        platform::Window window(platform::WindowOptions{
            .width = shape.width, .height = shape.height, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR});
        // The drawable size can differ from the size asked for, so the engine, the renderer and
        // the pixel loops all use the drawable one.
        const int width = window.drawableWidth(), height = window.drawableHeight();
        Engine engine(EngineOptions{.seed = 1, .settings = std::make_unique<MemorySettingsStore>(), .screenWidth = width, .screenHeight = height});
        GameSceneSettings settings;
        settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
        BuildGameScene(engine.scene(), settings);
        // The engine is not stepped again after this, so both pictures show the same moment and
        // differ only by the card.
        engine.StepSeconds(1.5);
        platform::Renderer renderer(MEALTIDE_ASSETS_DIR, {.readableFrames = true});
        renderer.Render(engine, width, height);
        const platform::Screenshot play = renderer.Capture();
        // The card is switched on directly, with no level played to its end.
        ScreenSwitcher::Instance().CompletionScreen->SetActive(true);
        renderer.Render(engine, width, height);
        const platform::Screenshot dimmed = renderer.Capture();

        int bright = 0;
        auto check = [&](int x, int y) {
            // Equal brightness counts as not dimmed.
            if (Brightness(dimmed.Pixel(x, y)) < Brightness(play.Pixel(x, y))) return;
            // Only the first bright pixel is reported by position. At 2560 by 1080 there are 7280
            // checks, and a message for each would bury the result. Corners are checked twice and
            // can count twice.
            if (bright++ == 0) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not dimmed";
        };
        for (int x = 0; x < width; ++x) {
            check(x, 0);
            check(x, height - 1);
        }
        for (int y = 0; y < height; ++y) {
            check(0, y);
            check(width - 1, y);
        }
        EXPECT_EQ(bright, 0);
    }
}
