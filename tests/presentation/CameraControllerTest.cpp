// The camera fit to the screen's shape, run once on the first frame.
#include "presentation/CameraController.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

TEST(CameraController, FitsFieldOfViewAndTopElementsToTheAspectOnce) {
    constexpr float kSceneFieldOfView = 40;
    constexpr float kSceneTopY = -80;
    const struct {
        const char* name;
        int width, height;
        float fieldOfView;
        float topY;
    } cases[] = {
        {"3:4 tablet", 1440, 1920, 60, kSceneTopY},
        {"9:16 phone", 1080, 1920, 60, kSceneTopY},
        {"9:19.5 phone", 1080, 2340, 60, kSceneTopY - 150},
        // 1080 / 2400 in single precision is just below 0.45 in double.
        {"9:20 phone", 1080, 2400, kSceneFieldOfView, kSceneTopY},
    };
    for (const auto& c : cases) {
        engine::Engine engine{engine::EngineOptions{.seed = 1, .screenWidth = c.width, .screenHeight = c.height}};
        auto& top = engine::scene().CreateObject("Top Bar").AddComponent<engine::RectTransform>();
        top.anchoredPosition = {30, kSceneTopY};
        auto& cameraObject = engine::scene().CreateObject("Main Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.isMain = true;
        camera.fieldOfView = kSceneFieldOfView;
        auto& controller = cameraObject.AddComponent<CameraController>();
        controller.topUI = {&top};
        EXPECT_EQ(controller.cameraMain.get(), &camera) << c.name;

        engine.Step();
        engine.Step();
        EXPECT_EQ(camera.fieldOfView, c.fieldOfView) << c.name;
        EXPECT_EQ(top.anchoredPosition, engine::Vec2(30, c.topY)) << c.name;
    }
}

TEST(CameraController, EmptyReferencesAreLoggedAndSkipped) {
    engine::Engine engine{engine::EngineOptions{.seed = 1, .screenWidth = 1080, .screenHeight = 2340}};
    auto& top = engine::scene().CreateObject("Top Bar").AddComponent<engine::RectTransform>();
    auto& gone = engine::scene().CreateObject("Gone").AddComponent<engine::RectTransform>();
    auto& cameraObject = engine::scene().CreateObject("Main Camera");
    auto& controller = cameraObject.AddComponent<CameraController>();
    controller.topUI = {&gone, &top};
    engine::scene().DestroyImmediate(gone.gameObject());

    engine::LogCapture log;
    engine.Step();  // no main camera yet
    EXPECT_TRUE(log.Contains("CameraController on \"Main Camera\": the scene has no main camera; the screen is not fitted"));
    EXPECT_EQ(top.anchoredPosition.y, 0);

    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.isMain = true;
    cameraObject.AddComponent<CameraController>().topUI = controller.topUI;
    engine.Step();
    EXPECT_TRUE(log.Contains("CameraController on \"Main Camera\": an entry of topUI is empty; it is skipped (topUI[0])"));
    EXPECT_EQ(top.anchoredPosition.y, -150);  // the rest are still fitted
}

}  // namespace
