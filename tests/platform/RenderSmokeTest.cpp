// The real game scene drawn in a real window: level 0 after the loading cover shows a full picture,
// each customer of the exit row in its own colour, and the level label in dark ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/Customer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "platform/Window.h"
#include "play/FirstLevelHint.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"
#include "settings/SymbolSwitch.h"
#include "progress/ProgressStore.h"

using namespace engine;

namespace {

// Past the 1.2 s loading cover, with every customer standing on its cell.
constexpr int kFramesToSettle = 100;

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3; }

// Lighting scales a colour, so compare directions in colour space: the cosine between the two
// colours once each has its grey removed.
float ChromaSimilarity(const Color& a, const Color& b) {
    const Vec3 ca = Vec3(a.r, a.g, a.b) - Vec3(Brightness(a));
    const Vec3 cb = Vec3(b.r, b.g, b.b) - Vec3(Brightness(b));
    const float lengths = glm::length(ca) * glm::length(cb);
    return lengths > 1e-4f ? glm::dot(ca, cb) / lengths : 0;
}

}  // namespace

TEST(RenderSmokeTest, LevelZeroShowsTheCustomersInTheirColoursAndTheLevelLabel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a developer may pick another driver
    GameSceneSettings settings;
    settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    const platform::WindowOptions windowOptions{.width = 270, .height = 480, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR, .readableFrames = true};
    // Symbols off, as the colour is read where a customer's symbol would stand, and the first
    // level's hand gone, as it points at one of them.
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt(FirstLevelHint::kDoneKey, 1);
    store->SetInt(SymbolSwitch::kFirstRunKey, 1);
    store->SetInt(SymbolSwitch::kSymbolsKey, 0);
    Engine engine{EngineOptions{.seed = 1, .settings = std::move(store), .screenWidth = windowOptions.width, .screenHeight = windowOptions.height}};
    engine.RegisterScene(0, [&](Scene& scene) { BuildGameScene(scene, settings); });
    platform::Window window(windowOptions);
    engine.LoadScene(0);
    for (int i = 0; i < kFramesToSettle; ++i) ASSERT_TRUE(window.RunFrame(engine));
    const platform::Screenshot shot = window.Capture();
    ASSERT_EQ(shot.width(), engine.screenWidth());
    ASSERT_EQ(shot.height(), engine.screenHeight());

    std::set<int> colours;  // quantised to 5 bits a channel
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const Color c = shot.Pixel(x, y);
            colours.insert(int(c.r * 31) << 10 | int(c.g * 31) << 5 | int(c.b * 31));
        }
    EXPECT_GT(colours.size(), 200u) << "the frame is nearly blank";

    const Board* board = LevelController::Instance().board.get();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->exitCells.empty());
    for (const Cell* cell : board->exitCells) {
        const Customer* customer = cell->customer.get();
        ASSERT_NE(customer, nullptr) << "an exit cell stands empty";
        const Vec3 body = Camera::main()->WorldToScreenPoint(customer->transform().position() + Vec3(0, 0.45f, 0));
        const int x = std::clamp(int(body.x), 0, shot.width() - 1);
        const int y = std::clamp(shot.height() - 1 - int(body.y), 0, shot.height() - 1);
        const Color seen = shot.Pixel(x, y);
        const Color expected = scene_values::kCustomerColors.at(static_cast<size_t>(customer->colorNumber));
        EXPECT_GT(ChromaSimilarity(seen, expected), 0.85f)
            << "customer of colour " << customer->colorNumber << " at pixel (" << x << ", " << y << ") shows ("
            << seen.r << ", " << seen.g << ", " << seen.b << ")";
    }

    const RectTransform* labelRect = ProgressStore::Instance().levelText->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(labelRect, nullptr);
    const UiRect label = engine.ui().ScreenRect(*labelRect);
    int ink = 0, paper = 0, pixels = 0;
    for (int y = shot.height() - int(label.max.y); y < shot.height() - int(label.min.y); ++y)
        for (int x = int(label.min.x); x < int(label.max.x); ++x, ++pixels) {
            const float brightness = Brightness(shot.Pixel(x, y));
            ink += brightness < 0.4f;
            paper += brightness > 0.7f;
        }
    ASSERT_GT(pixels, 0);
    EXPECT_GT(ink, pixels / 50) << "no text in the level label";
    EXPECT_GT(paper, pixels / 2) << "the level label does not stand on a light background";
}
