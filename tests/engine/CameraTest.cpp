// The camera: rays through screen points, projection back to pixels, aspect and the main camera.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture, and so a new engine, for each test, so cameras and screen size
// changes do not carry over.
class CameraTest : public ::testing::Test {
protected:
    // The difference lookAt - position gives the view direction, so the two points must not
    // coincide; how far apart they are does not matter.
    Camera& MakeCamera(Vec3 position, Vec3 lookAt) {
        GameObject& go = engine.scene().CreateObject("Camera");
        go.transform().SetPosition(position);
        go.transform().SetRotation(LookRotation(lookAt - position));
        Camera& camera = go.AddComponent<Camera>();
        camera.isMain = true;
        return camera;
    }

    // The tests below hard-code numbers that follow from this size: the centre pixel is (540, 960)
    // and the aspect is 1080 / 1920 = 0.5625.
    Engine engine{EngineOptions{.seed = 1, .screenWidth = 1080, .screenHeight = 1920}};
};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(CameraTest, ScreenPointsAndWorldPointsMapBackAndForth) {
    Camera& camera = MakeCamera({0, 13, -12.5f}, {0, 0, -2.8f});
    const Ray centre = camera.ScreenPointToRay({540, 960});
    ExpectNear(centre.origin, camera.transform().position(), 1e-5f);
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f);

    for (const Vec2 pixels : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{100, 1500}, Vec2{900, 300}}) {
        const Ray ray = camera.ScreenPointToRay(pixels);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        const Vec3 world = ray.origin + ray.direction * 7.0f;
        const Vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, pixels.x, 0.05f);
        EXPECT_NEAR(screen.y, pixels.y, 0.05f);
        // The third screen value is depth along the camera's forward axis, not distance along the
        // ray. For the corner pixel (0, 0), a point 7 units along the ray lies only about 5.84
        // units deep, because the ray leaves the axis at an angle.
        EXPECT_NEAR(screen.z, glm::dot(world - ray.origin, camera.transform().forward()), 1e-4f);
    }
}

TEST_F(CameraTest, LeftIsLowXAndUpIsHighYFromTheBottomLeftCorner) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {540, 960, 5}, 1e-3f);
    // At depth 5 half the view is about 1.62 units wide, so one unit to the left lands near x =
    // 540 - 540 / 1.62, about 207.
    const Vec3 left = camera.WorldToScreenPoint({-1, 0, 5});
    EXPECT_LT(left.x, 540);
    EXPECT_NEAR(left.y, 960, 1e-3f);
    const Vec3 above = camera.WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(above.y, 960);
    EXPECT_NEAR(above.x, 540, 1e-3f);
    // The top edge of the view is half the vertical field of view above the axis.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 5 * std::tan(glm::radians(30.0f)), 5}).y, 1920, 0.05f);
}

TEST_F(CameraTest, MatricesProjectLikeWorldToScreenPoint) {
    Camera& camera = MakeCamera({1, 13, -12.5f}, {0, 0, -2.8f});
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    for (const Vec3 world : {Vec3{0, 0, -2.8f}, Vec3{2, 0, -1.6f}, Vec3{-2.1f, 0.5f, 1.9f}}) {
        const Vec4 clip = viewProjection * Vec4(world, 1);
        // Dividing by w gives coordinates from -1 to 1 across the view; adding 1 and multiplying
        // by half the screen size turns them into pixels, so -1 becomes 0 and 1 becomes 1080 or
        // 1920.
        const Vec3 ndc = Vec3(clip) / clip.w;
        const Vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1) * 540, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 960, screen.y, 0.05f);
        EXPECT_NEAR(clip.w, screen.z, 1e-4f);  // depth along forward
    }
    // A point 0.3 in front of the camera must come out at depth -1 after the divide, which pins
    // both the near plane distance and a depth range that starts at -1 rather than 0.
    const Vec4 nearPoint = viewProjection * Vec4(camera.transform().position() + camera.transform().forward() * 0.3f, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(camera.aspect(), 1080.0f / 1920.0f);
    // The camera already exists when the size changes, so it must not keep values from its
    // creation; the centre row moves from 960 to 2340 / 2 = 1170.
    engine.SetScreenSize(1080, 2340);
    EXPECT_EQ(camera.aspect(), 1080.0f / 2340.0f);
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 2340);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 5}).y, 1170, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraMarkedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Scene& scene = engine.scene();
    scene.CreateObject("Unmarked").AddComponent<Camera>();
    GameObject& rig = scene.CreateObject("Rig");
    // Made before the other marked cameras, this one comes first as soon as it is active; while it
    // is off, the search has to pass over it.
    GameObject& hidden = scene.CreateObject("Hidden", &rig);
    hidden.AddComponent<Camera>().isMain = true;
    hidden.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& second = scene.CreateObject("Second", &rig).AddComponent<Camera>();
    second.isMain = true;
    Camera& third = scene.CreateObject("Third").AddComponent<Camera>();
    third.isMain = true;
    EXPECT_EQ(Camera::main(), &second);
    hidden.SetActive(true);
    EXPECT_EQ(Camera::main(), hidden.GetComponent<Camera>());
    // On one object the marked camera counts, wherever it sits among the object's cameras.
    hidden.GetComponent<Camera>()->isMain = false;
    // GetComponent still returns the older, now unmarked camera here, so the search for the main
    // camera cannot stop at an object's first camera.
    Camera& secondOnHidden = hidden.AddComponent<Camera>();
    secondOnHidden.isMain = true;
    EXPECT_EQ(Camera::main(), &secondOnHidden);
}
