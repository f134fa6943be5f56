// The pointer trail and the hand shown over the floor under a held pointer.
#include "presentation/HandPointer.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "presentation/HandAnimate.h"

namespace {

// Plays a pointer over a small floor seen from straight above and checks both the recorded trail
// of positions and the hand that appears under the pointer. The scene struct builds its own
// engine, camera, floor, hand and button, so each test or case starts afresh. Pointer calls set
// the input, and stepping the engine lets the component act on it. Because the hand is shown and
// hidden through short tweens, its state is checked only after enough frames for one to finish,
// except where every frame matters.
constexpr int kFloorLayer = 8;
// The frame that starts a 0.1 s tween, then the six that run it.
constexpr int kTweenFrames = 7;

// A camera looking straight down on a 4 x 4 floor, the hand, and a full-screen button that can be
// switched on.
struct PointerScene {
    PointerScene() {
        auto& cameraObject = engine::scene().CreateObject("Main Camera");
        cameraObject.transform().SetPosition({0, 10, 0});
        // A quarter turn about x swings the forward direction from +z to straight down.
        cameraObject.transform().SetEulerAngles({90, 0, 0});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->isMain = true;

        auto& floor = engine::scene().CreateObject("Floor");
        floor.SetLayer(kFloorLayer);
        // The box is 1 thick and centred at -0.5, which puts its top face at y = 0. It reaches
        // from -2 to 2 in x and z.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {4, 1, 4};

        handObject = &engine::scene().CreateObject("Hand");
        handObject->AddComponent<HandAnimate>();
        // Starts hidden, so a visible hand in a test is the pointer component's doing.
        handObject->SetActive(false);

        auto& canvas = engine::scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        button = &engine::scene().CreateObject("Button", &canvas);
        auto& rect = button->AddComponent<engine::RectTransform>();
        // Stretched over the canvas, the button lies under the pointer wherever it is, once
        // switched on.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        button->AddComponent<engine::Button>();
        button->SetActive(false);

        mouse = &engine::scene().CreateObject("MouseManager").AddComponent<HandPointer>();
        // The mask holds the floor's layer alone, and the floor is the one object put on it here.
        mouse->layerPlaneMouse = engine::LayerMask::Bit(kFloorLayer);
        mouse->hand = handObject->GetComponent<HandAnimate>();
    }

    // Drops the depth, leaving the pixel at which the pointer must be to point at this place.
    engine::Vec2 ScreenPointOf(const engine::Vec3& world) const {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    // Built before the constructor's body and destroyed with the struct, so the plain pointers
    // below stay usable for the struct's life unless a test destroys their objects.
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    engine::Camera* camera = nullptr;
    engine::GameObject* handObject = nullptr;
    engine::GameObject* button = nullptr;
    HandPointer* mouse = nullptr;
};

TEST(HandPointer, RegistersAsTheInstanceWhenCreated) {
    PointerScene scene;
    EXPECT_EQ(&HandPointer::Instance(), scene.mouse);
}

TEST(HandPointer, TrailKeepsTheNineteenNewestDistinctPositions) {
    PointerScene scene;
    scene.engine.input().PressPointer({100, 100});
    scene.Steps(10);
    EXPECT_EQ(scene.mouse->mousePositionList.size(), 1u) << "holding still adds one position only";
    // With a single entry the newest and the oldest position are the same, so the direction is
    // zero.
    EXPECT_EQ(scene.mouse->MouseDirection(), engine::Vec3(0, 0, 0));

    // The pointer visits x = 100 to 130, 31 distinct places. The newest 19 are 112 to 130, and the
    // direction from oldest to newest is 130 - 112 = 18.
    for (int i = 1; i <= 30; ++i) {
        scene.engine.input().MovePointer({100.0f + static_cast<float>(i), 100});
        scene.engine.Step();
        // Checked on every frame, so the trail may not exceed the limit even for a moment before
        // being trimmed.
        ASSERT_LE(scene.mouse->mousePositionList.size(), 19u) << "frame " << i;
    }
    EXPECT_EQ(scene.mouse->mousePositionList.size(), 19u);
    EXPECT_EQ(scene.mouse->mousePositionList.front(), engine::Vec3(112, 100, 0));
    EXPECT_EQ(scene.mouse->mousePositionList.back(), engine::Vec3(130, 100, 0));
    EXPECT_EQ(scene.mouse->MouseDirection(), engine::Vec3(18, 0, 0));

    scene.engine.input().ReleasePointer();
    // A far-off place makes any position recorded after the release stand out at the end of the
    // list.
    scene.engine.input().MovePointer({500, 500});
    scene.Steps(3);
    EXPECT_EQ(scene.mouse->mousePositionList.size(), 19u) << "a released pointer neither adds nor clears";
    EXPECT_EQ(scene.mouse->mousePositionList.back(), engine::Vec3(130, 100, 0));
}

TEST(HandPointer, HandShowsOnTheFloorPointOnlyWhileHeldOffTheUI) {
    // Inside the floor's range of -2 to 2 on both axes, and on its top face.
    const engine::Vec3 floorPoint{1, 0, 1.5f};
    const struct {
        const char* name;
        bool overUI;
        bool offFloor;
        bool released;
        bool shown;
    } cases[] = {
        {"held on the floor", false, false, false, true},
        {"over a button with the floor under it", true, false, false, false},
        {"off the floor", false, true, false, false},
        {"released", false, false, true, false},
    };
    for (const auto& c : cases) {
        PointerScene scene;
        scene.engine.input().PressPointer(scene.ScreenPointOf(floorPoint));
        scene.Steps(kTweenFrames);
        // Each case first proves that the hand was shown, so the later hiding is a real change and
        // not the starting state.
        ASSERT_TRUE(scene.handObject->activeSelf()) << c.name;
        EXPECT_EQ(scene.handObject->transform().localScale(), engine::Vec3(0.9f)) << c.name;

        scene.button->SetActive(c.overUI);
        // The bottom-left pixel of the screen, where the view ray passes beside the floor.
        if (c.offFloor) scene.engine.input().MovePointer({0, 0});
        if (c.released) scene.engine.input().ReleasePointer();
        scene.Steps(kTweenFrames);
        EXPECT_EQ(scene.handObject->activeSelf(), c.shown) << c.name;
        if (c.shown) {
            // The fingertip, at the figure's origin, hovers over the floor and is seen on the pointer.
            const engine::Vec3 at = scene.handObject->transform().position();
            // The hand floats well above the floor at y = 0, so its position is not the floor
            // point. The checks below compare the two on screen, where they must fall on the same
            // pixel.
            EXPECT_GT(at.y, 1) << c.name;
            const engine::Vec2 seen = scene.ScreenPointOf(at), pointer = scene.ScreenPointOf(floorPoint);
            EXPECT_NEAR(seen.x, pointer.x, 0.01f) << c.name;
            EXPECT_NEAR(seen.y, pointer.y, 0.01f) << c.name;
        }
        // Waits two more tween lengths to catch a late tween that would flip the state after it
        // had seemed settled.
        scene.Steps(2 * kTweenFrames);
        EXPECT_EQ(scene.handObject->activeSelf(), c.shown) << c.name << ", a while later";
    }
}

TEST(HandPointer, ShowingTheHandAgainCancelsAPendingHide) {
    PointerScene scene;
    const engine::Vec2 floorPixel = scene.ScreenPointOf({1, 0, 1.5f});
    scene.engine.input().PressPointer(floorPixel);
    scene.Steps(kTweenFrames);
    scene.engine.input().ReleasePointer();
    scene.Steps(kTweenFrames);
    ASSERT_FALSE(scene.handObject->activeSelf());

    // Hides started on every released frame are still running when the pointer goes down again.
    scene.engine.input().PressPointer(floorPixel);
    // 21 frames outlast any hide started before the press. Checking each one also catches a hand
    // that vanishes briefly and comes back.
    for (int frame = 1; frame <= 3 * kTweenFrames; ++frame) {
        scene.engine.Step();
        ASSERT_TRUE(scene.handObject->activeSelf()) << "frame " << frame;
    }
    // The scale must have recovered too: a leftover hide could keep the hand active yet shrunken.
    EXPECT_EQ(scene.handObject->transform().localScale(), engine::Vec3(0.9f));
}

}  // namespace
