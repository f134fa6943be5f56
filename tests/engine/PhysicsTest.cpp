// Ray casts: nearest box, layer masks, reach, inactive objects, turned and scaled boxes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Physics.h"

using namespace engine;

namespace {

constexpr int kCells = 1;
constexpr int kOther = 2;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        AddBox("Near", {0, 0, 5}, kCells);
        AddBox("Far", {0, 0, 10}, kCells);
        AddBox("OtherLayer", {0, 0, 3}, kOther);
        GameObject& hidden = scene.CreateObject("Hidden");
        hidden.SetActive(false);
        AddBox("UnderHidden", {0, 0, 2}, kCells, &hidden);
        // Turned a quarter about y (its x runs along world -z), stretched 3x along its x, centre offset
        // 1 along its x: world centre (10, 0, -3), 3 long in z, 1 wide in x.
        BoxCollider& turned = AddBox("Turned", {10, 0, 0}, kCells);
        turned.transform().SetLocalEulerAngles({0, 90, 0});
        turned.transform().SetLocalScale({3, 1, 1});
        turned.center = {1, 0, 0};
    }

    BoxCollider& AddBox(const char* name, Vec3 position, int layer, GameObject* parent = nullptr) {
        GameObject& go = scene.CreateObject(name, parent);
        go.transform().SetLocalPosition(position);
        go.SetLayer(layer);
        return go.AddComponent<BoxCollider>();
    }

    Engine engine{EngineOptions{.seed = 1}};
    Scene& scene = engine.scene();
};

}  // namespace

TEST_F(PhysicsTest, RaycastFindsTheNearestBoxItMayHit) {
    const LayerMask cells = LayerMask::Bit(kCells);
    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
        LayerMask mask;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"nearest of two, unnormalised direction", {{0, 0, -10}, {0, 0, 5}}, 100, cells, "Near", 14.5f},
        {"other layer in the mask", {{0, 0, -10}, {0, 0, 1}}, 100, cells | LayerMask::Bit(kOther), "OtherLayer", 12.5f},
        {"empty mask", {{0, 0, -10}, {0, 0, 1}}, 100, LayerMask{}, nullptr, 0},
        {"nearest box beyond reach", {{0, 0, -10}, {0, 0, 1}}, 14, cells, nullptr, 0},
        {"pointing away", {{0, 0, 20}, {0, 0, 1}}, 100, cells, nullptr, 0},
        {"starting inside", {{0, 0, 5.2f}, {0, 0, 1}}, 100, cells, "Near", 0},
        {"from the side, oblique", {{-5, 0, 0}, {1, 0, 1}}, 100, cells, "Near", 4.5f * std::sqrt(2.0f)},
        {"turned and scaled box", {{10, 0, -10}, {0, 0, 1}}, 100, cells, "Turned", 5.5f},
        {"beside the turned box", {{10.8f, 0, -10}, {0, 0, 1}}, 100, cells, nullptr, 0},
        {"zero direction", {{0, 0, -10}, {0, 0, 0}}, 100, cells, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        const Vec3 expectedPoint = c.ray.origin + glm::normalize(c.ray.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0, 1e-4f);
    }
}

TEST_F(PhysicsTest, ABoxFollowsItsObjectAndStopsBeingHitWhenDeactivated) {
    GameObject& near = *scene.Find("Near");
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    RaycastHit hit;
    near.transform().SetLocalPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast(ray, 100, LayerMask::Bit(kCells), hit));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_NEAR(hit.distance, 17.5f, 1e-4f);

    near.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100, LayerMask::Bit(kCells), hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}
