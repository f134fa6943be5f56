// The camera and UI fit to the screen's shape: the shapes of phones as the game was made for them,
// every other shape the game's own, fitted again as the window changes.
#include "presentation/CameraController.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// Fits a real camera and real UI elements to engines of chosen screen sizes, then reads back the
// field of view, the anchored positions and the projected points. Each scenario creates its engine
// first, since the scene calls depend on it, then adds elements, camera and controller, and steps.
// The fit is applied during a step, so the results are read only after one. The later tests share
// a canvas with a safe area and a tilted main camera, built by the helpers between them.
TEST(CameraController, FitsFieldOfViewAndTopElementsToTheAspectOnce) {
    // Differs from the fitted value of 60, so a camera that was left alone can be told from one
    // that was fitted.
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
        // A new engine for each case gives an empty scene, so no camera or shifted element carries
        // over.
        engine::Engine engine{engine::EngineOptions{.seed = 1, .screenWidth = c.width, .screenHeight = c.height}};
        auto& top = engine::scene().CreateObject("Top Bar").AddComponent<engine::RectTransform>();
        top.anchoredPosition = {30, kSceneTopY};
        auto& cameraObject = engine::scene().CreateObject("Main Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.isMain = true;
        camera.fieldOfView = kSceneFieldOfView;
        auto& controller = cameraObject.AddComponent<CameraController>();
        controller.topUI = {&top};
        // Checked before any step: the controller has found the main camera by the time
        // AddComponent returns. The camera therefore has to be added and marked main first.
        EXPECT_EQ(controller.cameraMain.get(), &camera) << c.name;

        engine.Step();
        // The second step would reveal a shift applied on every frame: the 9:19.5 case must stay
        // at -80 - 150 = -230 and not go on to -380.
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
    // Destroying the object leaves an empty entry at topUI[0], ahead of the good one, so the loop
    // has to get past it.
    engine::scene().DestroyImmediate(gone.gameObject());

    engine::LogCapture log;
    engine.Step();  // no main camera yet
    EXPECT_TRUE(log.Contains("CameraController on \"Main Camera\": the scene has no main camera; the screen is not fitted"));
    // Without a main camera the elements are left alone too, although 1080 x 2340 is a shape that
    // shifts them.
    EXPECT_EQ(top.anchoredPosition.y, 0);

    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.isMain = true;
    // A second controller, made once the camera exists, takes over the same list with its empty
    // first entry.
    cameraObject.AddComponent<CameraController>().topUI = controller.topUI;
    engine.Step();
    EXPECT_TRUE(log.Contains("CameraController on \"Main Camera\": an entry of topUI is empty; it is skipped (topUI[0])"));
    EXPECT_EQ(top.anchoredPosition.y, -150);  // the rest are still fitted
}

}  // namespace

namespace {

// A canvas over the screen with a SafeArea under it, as the game's screens stand.
struct Screen {
    // Bound before the constructor's body runs, by creating the canvas and its child. An engine
    // must already exist when a Screen is made.
    engine::GameObject& safe;
    Screen() : safe(engine::scene().CreateObject("Safe", &Canvas())) {
        auto& rect = safe.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the rectangle over its whole
        // parent.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        safe.AddComponent<engine::SafeArea>();
    }
    // Static because it runs while safe is still being initialised. Each call creates another
    // canvas, so it is not a getter.
    static engine::GameObject& Canvas() {
        engine::GameObject& canvas = engine::scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
    // An element at the top-left corner (anchor and pivot), of 100 x 100 units.
    engine::RectTransform& Corner(const char* name, engine::Vec2 position) {
        auto& rect = engine::scene().CreateObject(name, &safe).AddComponent<engine::RectTransform>();
        // With anchors and pivot all at (0, 1), anchoredPosition is the offset of the element's
        // own top-left corner from its parent's, and negative y moves it down.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.anchoredPosition = position;
        return rect;
    }
};

// The camera looks down at a slant: from (0, 13, -12) along (0, -13, 9.4) the line of sight meets
// y = 0 at z = -12 + 9.4 = -2.6.
engine::Camera& MainCamera(engine::GameObject& object) {
    auto& camera = object.AddComponent<engine::Camera>();
    camera.isMain = true;
    object.transform().SetPosition({0, 13, -12});
    object.transform().SetRotation(engine::LookRotation(engine::Vec3(0, -13, 9.4f)));
    return camera;
}

// On a tall phone the top elements come down by 150 units or by the top inset, whichever is more.
TEST(CameraController, ATopInsetAndTheTallPhoneShiftDoNotAddUp) {
    // At a UI scale of 1 the expected distances are 150, 150 and 300 pixels; adding shift and
    // inset would give 150, 250 and 450.
    for (const float inset : {0.0f, 100.0f, 300.0f}) {
        SCOPED_TRACE(inset);
        engine::Engine engine{engine::EngineOptions{
            .seed = 1, .screenWidth = 1080, .screenHeight = 2340, .safeAreaInsets = {0, inset, 0, 0}}};
        Screen screen;
        engine::RectTransform& top = screen.Corner("Top Bar", {0, 0});
        auto& cameraObject = engine::scene().CreateObject("Main Camera");
        MainCamera(cameraObject);
        cameraObject.AddComponent<CameraController>().topUI = {&top};
        engine.Step();
        // The shift is in UI units but the inset is in pixels, so the shift is scaled before the
        // two are compared.
        const float scale = engine.ui().ScaleAt(top.gameObject());
        // Screen y grows upwards, so the height minus max.y is the gap above the element.
        EXPECT_NEAR(2340 - engine.ui().ScreenRect(top).max.y, std::max(150 * scale, inset), 0.01f);
    }
}

// The fit follows the window: turned on its side the elements take their side placements and the
// camera frames the scene between the elements that border it; turned back, all is as built.
TEST(CameraController, TheFitFollowsTheWindowAndFramesTheSceneBetweenTheControls) {
    engine::Engine engine{engine::EngineOptions{.seed = 1, .screenWidth = 1080, .screenHeight = 1920}};
    Screen screen;
    // In portrait both elements hang from the left edge; only their side placements put them at
    // opposite edges.
    engine::RectTransform& left = screen.Corner("Left", {40, -200});
    engine::RectTransform& right = screen.Corner("Right", {900, -200});
    left.gameObject().AddComponent<ShapePlacement>().sides = RectPlacement{{0, 1}, {0, 1}, {0, 1}, {40, -40}, {300, 100}, {0, 0}};
    right.gameObject().AddComponent<ShapePlacement>().sides = RectPlacement{{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {300, 100}, {0, 0}};
    // Marks the two elements as the borders between which the sideways view has to fit the scene.
    left.gameObject().GetComponent<ShapePlacement>()->bordersBoard = true;
    right.gameObject().GetComponent<ShapePlacement>()->bordersBoard = true;
    auto& cameraObject = engine::scene().CreateObject("Main Camera");
    engine::Camera& camera = MainCamera(cameraObject);
    // Kept from before the controller exists, to show later that turning back restores exactly
    // this position.
    const engine::Vec3 built = cameraObject.transform().position();
    auto& controller = cameraObject.AddComponent<CameraController>();
    controller.topUI = {&left};
    const WorldBox box{{-3, 0, -8}, {3, 1, 2}};
    controller.sceneBoxes = {box};
    engine.Step();
    EXPECT_EQ(cameraObject.transform().position(), built);  // a portrait phone keeps the scene's camera

    engine.SetScreenSize(1920, 1080);
    engine.Step();
    EXPECT_EQ(left.anchoredPosition, engine::Vec2(40, -40));
    EXPECT_EQ(right.anchorMin, engine::Vec2(1, 1));
    // The free strip in pixels, from the right edge of Left to the left edge of Right.
    const float from = engine.ui().ScreenRect(left).max.x, to = engine.ui().ScreenRect(right).min.x;
    // Starts inside out, so the first projected corner replaces both extremes.
    engine::Vec2 least{1e9f, 1e9f}, most{-1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the maximum or minimum for each axis: i = 5 sets bits 1 and 4 and
        // gives (3, 0, 2). Eight values cover all the corners, whose projections bound the whole
        // box when it lies in front of the camera.
        const engine::Vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
        const engine::Vec3 seen = camera.WorldToScreenPoint(corner);
        least = glm::min(least, engine::Vec2(seen));
        most = glm::max(most, engine::Vec2(seen));
    }
    EXPECT_GE(least.x, from);
    EXPECT_LE(most.x, to);
    // Half a pixel of slack at top and bottom allows for rounding in the fit.
    EXPECT_GE(least.y, -0.5f);
    EXPECT_LE(most.y, 1080.5f);
    EXPECT_NEAR(most.y - least.y, 1080, 1) << "the scene fills the height it has";
    // Equal space on both sides, measured to the elements and not to the screen's edges.
    EXPECT_NEAR(least.x - from, to - most.x, 1) << "centred across";

    engine.SetScreenSize(1080, 1920);
    engine.Step();
    EXPECT_EQ(left.anchoredPosition, engine::Vec2(40, -200));
    // The anchors have to return as well as the position; the side placement had moved them to (1,
    // 1).
    EXPECT_EQ(right.anchorMin, engine::Vec2(0, 1));
    EXPECT_EQ(cameraObject.transform().position(), built);
}

}  // namespace
