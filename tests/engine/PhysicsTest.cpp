// Ray casts: nearest collider, layer masks, reach, inactive and disabled colliders, turned and
// scaled boxes, stretched spheres.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Physics.h"

using namespace engine;

namespace {

// These are layer numbers, not masks: SetLayer takes them as they stand, while a ray's mask is
// built from them with LayerMask::Bit.
constexpr int kCells = 1;
constexpr int kOther = 2;

// Builds the shared set of colliders anew for each test, so a test may move, disable or deactivate
// them without touching another's.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        AddBox("Near", {0, 0, 5}, kCells);
        AddBox("Far", {0, 0, 10}, kCells);
        AddBox("OtherLayer", {0, 0, 3}, kOther);
        GameObject& hidden = scene.CreateObject("Hidden");
        hidden.SetActive(false);
        // Its own active flag stays set and only its parent is inactive. With its front at z = 1.5
        // it would be the first hit on the common ray from z = -10, at 11.5, so a cast that
        // ignored the parent's state would report it.
        AddBox("UnderHidden", {0, 0, 2}, kCells, &hidden);
        // Turned a quarter about y (its x runs along world -z), stretched 3x along its x, centre offset
        // 1 along its x: world centre (10, 0, -3), 3 long in z, 1 wide in x.
        BoxCollider& turned = AddBox("Turned", {10, 0, 0}, kCells);
        turned.transform().SetLocalEulerAngles({0, 90, 0});
        turned.transform().SetLocalScale({3, 1, 1});
        // The offset is in the box's own units, so scale and turn apply to it: 1 becomes 3 along
        // its x, and the near face lies at z = -3 - 1.5 = -4.5.
        turned.center = {1, 0, 0};
        // An ellipsoid 2 wide in x, 4 in y, 1 in z, centred on (20, 1, 0).
        GameObject& round = scene.CreateObject("Round");
        round.transform().SetLocalPosition({20, 0, 0});
        round.SetLayer(kCells);
        SphereCollider& sphere = round.AddComponent<SphereCollider>();
        sphere.center = {0, 1, 0};
        // The size holds full widths, so the half-widths are 1, 2 and 0.5: the top is at y = 3 and
        // the near side at z = -0.5.
        sphere.size = {2, 4, 1};
    }

    // The position is relative to the parent when one is given. The boxes keep the collider's
    // default size, 1 on a side by the distances expected below.
    BoxCollider& AddBox(const char* name, Vec3 position, int layer, GameObject* parent = nullptr) {
        GameObject& go = scene.CreateObject(name, parent);
        go.transform().SetLocalPosition(position);
        go.SetLayer(layer);
        return go.AddComponent<BoxCollider>();
    }

    // Must stay declared before scene, which is bound to a part of it; members are initialised in
    // the order of declaration.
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
        // In world units along the ray, whatever the length of its direction; not looked at when
        // no hit is expected.
        float distance;
    };
    // The direction {0, 0, 5} must still give 14.5 (from -10 to the face at 4.5), not 14.5 / 5.
    // The oblique ray reaches x = -0.5 and z = 4.5 together, right at Near's edge. The ray beside
    // the sphere's corner is within its bounds (x up to 21, y up to 3) but outside the ellipsoid:
    // 0.9^2 + (1.8 / 2)^2 = 1.62, more than 1.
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
        {"stretched sphere, through its middle", {{20, 1, -10}, {0, 0, 1}}, 100, cells, "Round", 9.5f},
        // At y = 2.5 the ellipse across x and z has half-widths 0.5 * sqrt(1 - (1.5 / 2)^2) in z.
        {"stretched sphere, high up", {{20, 2.5f, -10}, {0, 0, 1}}, 100, cells, "Round", 10 - 0.5f * std::sqrt(1 - 0.5625f)},
        {"beside its box's corner", {{20.9f, 2.8f, -10}, {0, 0, 1}}, 100, cells, nullptr, 0},
        {"along its tall axis", {{20, 10, 0}, {0, -1, 0}}, 100, cells, "Round", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, c.maxDistance, c.mask, hit);
        // Ends the test on a mismatch, because the checks below read through hit.gameObject.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Normalising makes the distance a world length; the zero direction, which cannot be
        // normalised, has already been skipped as a miss.
        const Vec3 expectedPoint = c.ray.origin + glm::normalize(c.ray.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0, 1e-4f);
    }
}

TEST_F(PhysicsTest, ABoxFollowsItsObjectAndStopsBeingHitWhenDeactivated) {
    GameObject& near = *scene.Find("Near");
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    RaycastHit hit;
    // No frame is stepped before the cast, so the new position has to count at once: the front
    // face is now at 7.5, still ahead of Far's at 9.5.
    near.transform().SetLocalPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast(ray, 100, LayerMask::Bit(kCells), hit));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_NEAR(hit.distance, 17.5f, 1e-4f);

    near.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100, LayerMask::Bit(kCells), hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

TEST_F(PhysicsTest, ADisabledColliderIsNotHitWhileItsObjectStaysActive) {
    GameObject& near = *scene.Find("Near");
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    RaycastHit hit;
    near.GetComponent<BoxCollider>()->enabled = false;
    ASSERT_TRUE(Physics::Raycast(ray, 100, LayerMask::Bit(kCells), hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
    near.GetComponent<BoxCollider>()->enabled = true;
    ASSERT_TRUE(Physics::Raycast(ray, 100, LayerMask::Bit(kCells), hit));
    EXPECT_EQ(hit.gameObject, &near);
}
