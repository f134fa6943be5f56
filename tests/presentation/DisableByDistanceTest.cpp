// Self-deactivation beyond a distance from the start position or from a moving anchor.
#include "presentation/DisableByDistance.h"

#include <gtest/gtest.h>

#include "common/ReferenceManager.h"
#include "engine/Engine.h"

namespace {

// Checks that an object switches itself off once it is a unit or more from its anchor. The anchor
// is either the place where the object was last activated or, with AnchorType::Camera, the current
// position of the camera held by ReferenceManager. Positions are set by hand and the distance is
// judged in the next step.
TEST(DisableByDistance, OffOnceAUnitFromWhereItWasActivated) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& object = engine::scene().CreateObject("Bubble");
    object.transform().SetPosition({5, 0, 0});
    auto& distance = object.AddComponent<DisableByDistance>();
    EXPECT_EQ(distance.AnchorPoint, engine::Vec3(5, 0, 0));

    // 0.9 from the anchor, still inside the limit.
    object.transform().SetPosition({5.9f, 0, 0});
    engine.Step();
    EXPECT_TRUE(object.activeSelf());
    object.transform().SetPosition({5, 0, -1});
    engine.Step();
    EXPECT_FALSE(object.activeSelf()) << "exactly the distance counts";

    object.SetActive(true);
    engine.Step();
    EXPECT_TRUE(object.activeSelf()) << "re-activation anchors at the new position";
    EXPECT_EQ(distance.AnchorPoint, engine::Vec3(5, 0, -1));
}

TEST(DisableByDistance, CameraAnchorFollowsTheCamera) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& camera = engine::scene().CreateObject("Main Camera");
    // The camera anchor is looked up through ReferenceManager, so the scene needs one.
    engine::scene().CreateObject("ReferenceManager").AddComponent<ReferenceManager>().cameraMain = &camera;
    auto& object = engine::scene().CreateObject("Bubble");
    object.transform().SetPosition({0, 0, 0.5f});
    object.AddComponent<DisableByDistance>().anchorType = AnchorType::Camera;

    engine.Step();
    EXPECT_TRUE(object.activeSelf());
    // Only the camera moves: the distance grows from 0.5 to 1.1 while the object stays at its
    // starting point.
    camera.transform().SetPosition({0, 0, -0.6f});
    engine.Step();
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
