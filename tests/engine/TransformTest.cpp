// Placement: Euler order, world and local values, and re-parenting.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Checks placement by comparing a transform's values with results worked out by hand or by an
// independent walk up its parents. The conversions between Euler angles, quaternions and look
// directions come first, since the later tests use Euler angles to set up rotated parents. Scene
// tests then set local or world values through a chain of objects and read the other kind back.
// The last two tests cover what is kept between reads: it must follow changes made higher in the
// chain, yet its stamp must stay put when nothing really changed.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

TEST(Transform, EulerAnglesApplyZThenXThenYAndComeBackTheSame) {
    // A positive turn about y takes +z towards +x (left-handed, clockwise seen from above).
    ExpectNear(EulerToQuat({0, 90, 0}) * kForward, {1, 0, 0});
    // A positive turn about x tips +z down towards -y.
    ExpectNear(EulerToQuat({90, 0, 0}) * kForward, {0, -1, 0});
    // A positive turn about z takes +x to +y. It is tested on kRight because a turn about z leaves
    // kForward where it is.
    ExpectNear(EulerToQuat({0, 0, 90}) * kRight, {0, 1, 0});
    const Vec3 e{30, 200, 75};
    // The rightmost quaternion acts first, so the nested products apply z, then x, then y.
    // Starting from kRight lets the z turn count.
    ExpectNear(EulerToQuat(e) * kRight, EulerToQuat({0, 200, 0}) * (EulerToQuat({30, 0, 0}) * (EulerToQuat({0, 0, 75}) * kRight)));
    // Angles are compared as plain numbers, so 350 has to come back as 350 and not as -10. The x
    // values stay within 90 degrees of level, where one rotation does not also read as a second
    // triple with x beyond the vertical.
    for (const Vec3& angles : {Vec3{30, 200, 75}, Vec3{0, 0, 0}, Vec3{350, 10, 5}, Vec3{45, 0, 270}}) {
        ExpectNear(QuatToEuler(EulerToQuat(angles)), angles);
    }
}

TEST(Transform, WorldAndLocalValuesThroughAParentChain) {
    Engine engine{EngineOptions{.seed = 1}};
    GameObject& board = engine.scene().CreateObject("Board");
    board.transform().SetLocalPosition({10, 0, 5});
    board.transform().SetLocalEulerAngles({0, 90, 0});
    board.transform().SetLocalScale({2, 2, 2});
    GameObject& cell = engine.scene().CreateObject("Cell", &board);
    cell.transform().SetLocalPosition({0, 0, 1});
    // Scale acts first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2,
    // 0, 0) and lands at (12, 0, 5).
    ExpectNear(cell.transform().position(), {12, 0, 5});
    cell.transform().SetPosition({10, 0, 3});
    // The inverse runs the other way round: (10, 0, 3) less the board's position is (0, 0, -2),
    // turning back gives (2, 0, 0), and halving gives (1, 0, 0).
    ExpectNear(cell.transform().localPosition(), {1, 0, 0});
    ExpectNear(cell.transform().eulerAngles(), {0, 90, 0});
}

TEST(Transform, CellsUnderAnUnmovedContainerKeepTheirExactCoordinates) {
    Engine engine{EngineOptions{.seed = 1}};
    GameObject& container = engine.scene().CreateObject("Cells");
    GameObject& cell = engine.scene().CreateObject("Cell", &container);
    cell.transform().SetLocalPosition({-1.5f, 0, -3});
    // Exact equality is meant here: a parent with no offset, turn or scale must add no rounding
    // error, so a tolerance would hide what is tested.
    EXPECT_EQ(cell.transform().position(), Vec3(-1.5f, 0, -3));
}

TEST(Transform, ReparentKeepsWorldOrLocalPlacement) {
    Engine engine{EngineOptions{.seed = 1}};
    GameObject& shelf = engine.scene().CreateObject("Shelf");
    shelf.transform().SetLocalPosition({0, 0, 2});
    shelf.transform().SetLocalEulerAngles({0, 180, 0});
    GameObject& item = engine.scene().CreateObject("Item");
    item.transform().SetLocalPosition({1, 0, 0});

    item.SetParent(&shelf, /*worldPositionStays=*/true);
    ExpectNear(item.transform().position(), {1, 0, 0});
    // Seen from the shelf the item is at (1, 0, -2), and undoing the half turn makes that (-1, 0,
    // 2).
    ExpectNear(item.transform().localPosition(), {-1, 0, 2});

    // Detaching with the world position kept makes the local position (1, 0, 0) again, so the next
    // call starts from the same numbers as the first.
    item.SetParent(nullptr, true);
    item.SetParent(&shelf, /*worldPositionStays=*/false);
    ExpectNear(item.transform().localPosition(), {1, 0, 0});
    ExpectNear(item.transform().position(), {-1, 0, 2});
}

TEST(Transform, LookRotationFacesAlongTheDirectionWithUpKept) {
    ExpectNear(LookRotation({0, 0, -1}) * kForward, {0, 0, -1});
    // The direction is not of unit length, and up must still come out as exactly up.
    ExpectNear(LookRotation({1, 0, 1}) * kUp, {0, 1, 0});
    ExpectNear(QuatToEuler(LookRotation({1, 0, 0})), {0, 90, 0});
}

// World values are kept between reads: each way of moving a parent or grandparent, or of giving a
// new parent, must show in a grandchild whose world values were read just before.
TEST(Transform, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
    struct Change {
        const char* name;
        void (*apply)(GameObject& top, GameObject& middle, GameObject& other);
    };
    const Change changes[] = {
        {"top moved", [](GameObject& top, GameObject&, GameObject&) { top.transform().SetLocalPosition({5, 0, 0}); }},
        {"top turned", [](GameObject& top, GameObject&, GameObject&) { top.transform().SetLocalEulerAngles({0, 90, 0}); }},
        {"top scaled", [](GameObject& top, GameObject&, GameObject&) { top.transform().SetLocalScale({2, 2, 2}); }},
        {"middle placed in the world", [](GameObject&, GameObject& middle, GameObject&) { middle.transform().SetPosition({0, 7, 0}); }},
        {"middle turned in the world", [](GameObject&, GameObject& middle, GameObject&) { middle.transform().SetRotation(EulerToQuat({90, 0, 0})); }},
        {"middle turned about itself", [](GameObject&, GameObject& middle, GameObject&) { middle.transform().Rotate({0, 0, 90}); }},
        {"middle given a new parent", [](GameObject&, GameObject& middle, GameObject& other) { middle.SetParent(&other, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A new engine for each change keeps one change from adding to the next, so each starts
        // from the same chain.
        Engine engine{EngineOptions{.seed = 1}};
        GameObject& top = engine.scene().CreateObject("Top");
        GameObject& other = engine.scene().CreateObject("Other");
        // The other parent stands away from the origin, so moving under it shifts the bottom
        // object from (1, 0, 1) to (1, 0, -3).
        other.transform().SetLocalPosition({0, 0, -4});
        GameObject& middle = engine.scene().CreateObject("Middle", &top);
        middle.transform().SetLocalPosition({1, 0, 0});
        GameObject& bottom = engine.scene().CreateObject("Bottom", &middle);
        bottom.transform().SetLocalPosition({0, 0, 1});
        // These reads come before the change on purpose. Without them nothing would have been
        // worked out yet, and a stale value could not show.
        const Vec3 keptPosition = bottom.transform().position();  // kept from here
        const Quat keptRotation = bottom.transform().rotation();
        const Vec3 keptScale = bottom.transform().lossyScale();
        change.apply(top, middle, other);
        // Worked out again from the chain, without anything kept.
        const auto world = [](const Transform& t) {
            Vec3 p = t.localPosition();
            Quat r = t.localRotation();
            Vec3 s = t.localScale();
            for (const Transform* up = t.parent(); up; up = up->parent()) {
                // Each step lifts the point from one parent's space to the next. With the top
                // scaled by 2, (0, 0, 1) becomes (1, 0, 1) under the middle and then (2, 0, 2).
                p = up->localPosition() + up->localRotation() * (up->localScale() * p);
                r = up->localRotation() * r;
                s = up->localScale() * s;
            }
            return std::tuple{p, r, s};
        };
        const auto [position, rotation, scale] = world(bottom.transform());
        ExpectNear(bottom.transform().position(), position);
        // Comparing turned vectors ignores the sign of the quaternion, as q and -q are the same
        // rotation.
        ExpectNear(bottom.transform().rotation() * kForward, rotation * kForward);
        ExpectNear(bottom.transform().lossyScale(), scale);
        // Guards against a change that never reaches the bottom object. Turning the middle about z
        // leaves the bottom's position and scale alone, as it lies on that axis, so only its
        // rotation differs.
        EXPECT_TRUE(bottom.transform().position() != keptPosition || bottom.transform().rotation() != keptRotation ||
                    bottom.transform().lossyScale() != keptScale);
    }
}

TEST(Transform, TheSamePlacementAgainKeepsTheWorldStampBelow) {
    struct Setting {
        const char* name;
        void (*apply)(Transform& middle);
        bool changes;
    };
    const Setting settings[] = {
        {"same local position", [](Transform& t) { t.SetLocalPosition(t.localPosition()); }, false},
        {"same local rotation", [](Transform& t) { t.SetLocalRotation(t.localRotation()); }, false},
        {"same local scale", [](Transform& t) { t.SetLocalScale(t.localScale()); }, false},
        {"same world position", [](Transform& t) { t.SetPosition(t.parent()->TransformPoint(t.localPosition())); }, false},
        {"same world rotation, as the top has none", [](Transform& t) { t.SetRotation(t.localRotation()); }, false},
        // Equal but not the same bits: a negative zero may show in what is worked out from it.
        {"negative zero", [](Transform& t) { t.SetLocalPosition({1, -0.0f, 0}); }, true},
        {"moved", [](Transform& t) { t.SetLocalPosition({1, 0, 0.5f}); }, true},
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.name);
        Engine engine{EngineOptions{.seed = 1}};
        GameObject& top = engine.scene().CreateObject("Top");
        // The offset makes the middle's world position (1, 0, 2) differ from its local (1, 0, 0),
        // so setting the same world position has to convert back to identical bits.
        top.transform().SetLocalPosition({0, 0, 2});
        GameObject& middle = engine.scene().CreateObject("Middle", &top);
        middle.transform().SetLocalPosition({1, 0, 0});
        GameObject& bottom = engine.scene().CreateObject("Bottom", &middle);
        const uint64_t stamp = bottom.transform().worldStamp();
        setting.apply(middle.transform());
        // Compares whether the stamp moved with whether it should, so a needless new stamp fails
        // just as a missing one does.
        EXPECT_EQ(bottom.transform().worldStamp() != stamp, setting.changes);
    }
}
