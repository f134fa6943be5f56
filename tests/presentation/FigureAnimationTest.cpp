// The figure's procedural pose from its Animator's "IsMoving" and "IsHolding".
#include "presentation/FigureAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"

namespace {

// Degrees between two rotations.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.7071 gives 90 degrees. The absolute value is needed because q and -q are the same
    // rotation, and the cap at 1 keeps a rounding excess from making acos return NaN.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Runs the four mixes of moving and holding, each in a fresh engine, and records the largest bob
// and swing over 30 frames. The limits are checked in each frame, the peaks once at the end.
TEST(FigureAnimation, PoseFollowsMovingAndHolding) {
    const engine::Vec3 bodyRest{0, 0.6f, 0};
    // The pose both arms keep while something is carried.
    const engine::Quat carry = engine::EulerToQuat({-70, 0, 0});
    const struct {
        const char* name;
        bool moving;
        float holding;
    } cases[] = {{"standing", false, 0}, {"walking", true, 0}, {"holding", false, 1}, {"walking and holding", true, 1}};
    for (const auto& c : cases) {
        engine::Engine engine{engine::EngineOptions{.seed = 1}};
        auto& figure = engine::scene().CreateObject("Customer");
        auto& animator = figure.AddComponent<engine::Animator>();
        auto& body = engine::scene().CreateObject("Body", &figure);
        body.transform().SetLocalPosition(bodyRest);
        auto& leftArm = engine::scene().CreateObject("LeftArm", &body);
        auto& rightArm = engine::scene().CreateObject("RightArm", &body);
        auto& pose = figure.AddComponent<FigureAnimation>();
        pose.body = &body;
        pose.leftArm = &leftArm;
        pose.rightArm = &rightArm;
        animator.SetBool("IsMoving", c.moving);
        animator.SetFloat("IsHolding", c.holding);

        float highestBob = 0, widestSwing = 0;
        for (int frame = 1; frame <= 30; ++frame) {
            engine.Step();
            const engine::Vec3 offset = body.transform().localPosition() - bodyRest;
            // The bob is at most 0.04 up or down from the rest height; the small extra allows for
            // float rounding.
            ASSERT_LE(std::abs(offset.y), 0.04f + 1e-6f) << c.name;
            ASSERT_EQ(offset.x, 0) << c.name;
            highestBob = std::max(highestBob, std::abs(offset.y));
            const engine::Quat left = leftArm.transform().localRotation();
            const engine::Quat right = rightArm.transform().localRotation();
            if (c.holding > 0) {
                // Holds from the first frame on, so the arms go straight to the carrying pose
                // without easing in.
                ASSERT_LT(AngleBetween(left, carry), 0.01f) << c.name << ", frame " << frame;
                ASSERT_LT(AngleBetween(right, carry), 0.01f) << c.name << ", frame " << frame;
            } else {
                const float swing = AngleBetween(left, engine::QuatIdentity());
                ASSERT_LE(swing, 25.01f) << c.name;
                // AngleBetween has no sign, so this compares how far the arms swing, not which
                // way.
                ASSERT_NEAR(AngleBetween(right, engine::QuatIdentity()), swing, 0.01f) << c.name << ": arms mirror";
                widestSwing = std::max(widestSwing, swing);
            }
        }
        // Checks both ways: a moving body must come near its 0.04 limit, and a standing one must
        // not.
        EXPECT_EQ(highestBob > 0.03f, c.moving) << c.name;
        // Holding wins over walking for the arms, though the body still bobs. In the holding cases
        // widestSwing stays 0.
        EXPECT_EQ(widestSwing > 20, c.moving && c.holding == 0) << c.name;

        animator.SetBool("IsMoving", false);
        animator.SetFloat("IsHolding", 0);
        // A single frame must bring the figure back to rest, whatever point of the walk it had
        // reached.
        engine.Step();
        EXPECT_EQ(body.transform().localPosition(), bodyRest) << c.name << ", stopped";
        EXPECT_LT(AngleBetween(leftArm.transform().localRotation(), engine::QuatIdentity()), 0.01f) << c.name;
    }
}

}  // namespace
