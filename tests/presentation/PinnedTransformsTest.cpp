// Behaviours that pin an object's rotation or position against its parent or the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "presentation/FreezeRotation.h"
#include "presentation/KeepPositionRotation.h"
#include "presentation/LookAtCamera.h"

namespace {

// Checks three behaviours that hold an object's rotation or position while its parent or the
// camera moves. Each test builds a small hierarchy, changes it, steps the engine and compares
// world values after the frame. SameRotation takes the absolute dot product because q and -q are
// the same rotation, and its limit lets through differences of up to about half a degree.
bool SameRotation(const engine::Quat& a, const engine::Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

TEST(LookAtCamera, TiltsLikeTheCameraOfThisFrameAboutXOnly) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& cameraObject = engine::scene().CreateObject("Main Camera");
    cameraObject.transform().SetEulerAngles({40, 30, 0});
    cameraObject.AddComponent<engine::Camera>().isMain = true;
    auto& parent = engine::scene().CreateObject("Customer");
    // The parent is turned about all three axes, so a label that merely inherited its rotation
    // would fail.
    parent.transform().SetEulerAngles({10, 90, 5});
    auto& label = engine::scene().CreateObject("Label", &parent);
    label.AddComponent<LookAtCamera>();

    // The camera turns in the tween step, before the after-frame calls.
    engine::tweens().LocalRotate(cameraObject, {20, 30, 0}, 0.5);
    // The turn lasts 0.5 s, 30 frames at 60 fps, so the loop also covers frames after it has
    // ended.
    for (int frame = 1; frame <= 40; ++frame) {
        engine.Step();
        // Read after the step, so the label is held to the angle the camera has at the end of this
        // frame, not the one before. The camera's 30 degrees about y must not show up in the
        // label.
        const float cameraX = cameraObject.transform().eulerAngles().x;
        ASSERT_TRUE(SameRotation(label.transform().rotation(), engine::EulerToQuat({cameraX, 0, 0})))
            << "frame " << frame;
    }
    EXPECT_TRUE(SameRotation(label.transform().rotation(), engine::EulerToQuat({20, 0, 0})));
}

TEST(PinnedTransforms, FrozenRotationAndKeptOffsetIgnoreTheParentsTurn) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& parent = engine::scene().CreateObject("Parent");
    parent.transform().SetPosition({3, 0, 0});
    auto& frozen = engine::scene().CreateObject("Frozen", &parent);
    // Set while the parent is still unturned, so 45 degrees is both the local and the world
    // rotation.
    frozen.transform().SetEulerAngles({0, 45, 0});
    frozen.AddComponent<FreezeRotation>();
    auto& kept = engine::scene().CreateObject("Kept", &parent);
    kept.AddComponent<KeepPositionRotation>().offsetPosition = {0, 1, 2};
    const engine::Quat keptLocal = kept.transform().localRotation();

    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetPosition({3, 0, 4});
    engine.Step();
    EXPECT_TRUE(SameRotation(frozen.transform().rotation(), engine::EulerToQuat({0, 45, 0})));
    // The offset is added along the world axes: (3, 0, 4) + (0, 1, 2) = (3, 1, 6). Had it turned
    // with the parent, the result would be (5, 1, 4).
    EXPECT_TRUE(engine::VectorsEqual(kept.transform().position(), {3, 1, 6}));
    // Only the position is pinned; the local rotation is left as it was.
    EXPECT_EQ(kept.transform().localRotation(), keptLocal);
}

// The kept offset is worked out again only when something it depends on changed: each of those,
// in frames after one in which nothing changed, must still move it.
TEST(PinnedTransforms, KeptOffsetFollowsEachChangeAfterStillFrames) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& top = engine::scene().CreateObject("Top");
    auto& parent = engine::scene().CreateObject("Parent", &top);
    auto& kept = engine::scene().CreateObject("Kept", &parent);
    auto& pin = kept.AddComponent<KeepPositionRotation>();
    pin.offsetPosition = {0, 1, 0};
    auto& elsewhere = engine::scene().CreateObject("Elsewhere");
    elsewhere.transform().SetPosition({0, 0, -5});
    engine.Step();
    // The second step is a still frame, so the first change below already follows one.
    engine.Step();
    EXPECT_TRUE(engine::VectorsEqual(kept.transform().position(), {0, 1, 0}));

    // The steps build on each other, so their order matters. The parent ends at (2, 0, 3) after
    // the first two, the new offset gives (2, 2, 3), the move by hand is overwritten, and the last
    // parent gives (0, 0, -5) + (0, 2, 0).
    const struct {
        const char* change;
        std::function<void()> apply;
        engine::Vec3 expected;
    } steps[] = {
        {"parent moved", [&] { parent.transform().SetPosition({2, 0, 0}); }, {2, 1, 0}},
        {"the parent's parent moved", [&] { top.transform().SetPosition({0, 0, 3}); }, {2, 1, 3}},
        {"offset changed", [&] { pin.offsetPosition = {0, 2, 0}; }, {2, 2, 3}},
        {"moved by hand", [&] { kept.transform().SetLocalPosition({9, 9, 9}); }, {2, 2, 3}},
        {"new parent", [&] { kept.SetParent(&elsewhere, false); }, {0, 2, -5}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        engine.Step();
        EXPECT_TRUE(engine::VectorsEqual(kept.transform().position(), step.expected));
        // This frame changes nothing: the position must hold, and the next change again comes
        // after a still frame.
        engine.Step();
        EXPECT_TRUE(engine::VectorsEqual(kept.transform().position(), step.expected));
    }
}

}  // namespace
