// A slow motion alone in a real window stepping on measured frame times: redrawn at its own rate,
// and each redraw of only its part of the screen shows what a whole frame would.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "platform/Window.h"

using namespace engine;

namespace {

class PacedRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a developer may pick another driver
        GameObject& eye = scene.CreateObject("Camera");
        eye.transform().SetPosition({0, 0, -5});
        eye.AddComponent<Camera>().isMain = true;
        AddBox("Still", {-1, -1, 0}, {0.2f, 0.6f, 1, 1});
        AddBox("Bobbing", {0, 0, 0}, {1, 0.5f, 0, 1}).AddComponent<PacedRedraw>().framesPerSecond = rate;
    }

    GameObject& AddBox(const char* name, const Vec3& at, const Color& color) {
        GameObject& box = scene.CreateObject(name);
        box.transform().SetPosition(at);
        box.AddComponent<MeshFilter>().sharedMesh = {name, MeshShape::Sphere, {1, 1, 1}};
        box.AddComponent<MeshRenderer>().sharedMaterials = {{name, color, ""}};
        return box;
    }

    // Frames with the bobbing box a little higher in each.
    void Bob(int frames) {
        for (int i = 0; i < frames; ++i) {
            GameObject& box = *scene.Find("Bobbing");
            box.transform().SetPosition(box.transform().position() + Vec3(0, 0.05f, 0));
            ASSERT_TRUE(window.RunFrame(engine));
        }
    }

    float rate = 10;
    Engine engine{EngineOptions{.seed = 3}};
    Scene& scene = engine.scene();
    platform::Window window{{.width = 180, .height = 320, .assetsFolder = MEALTIDE_ASSETS_DIR, .readableFrames = true}};
};

bool SamePixels(const platform::Screenshot& a, const platform::Screenshot& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

}  // namespace

TEST_F(PacedRedrawTest, ASlowMotionAloneIsRedrawnAtItsRate) {
    Bob(20);  // the window sleeps between redraws until the next is due
    const double seconds = engine.time().realtimeSinceStartup();
    EXPECT_GE(window.presentedFrames(), 2u);
    EXPECT_LE(static_cast<double>(window.presentedFrames()), rate * seconds + 2);
    EXPECT_LT(window.presentedFrames(), 20u);
    // Anything else that moves is drawn in its frame.
    const uint64_t before = window.presentedFrames();
    scene.Find("Still")->transform().SetPosition({-1.2f, -1, 0});
    Bob(1);
    EXPECT_EQ(window.presentedFrames(), before + 1);
}

TEST_F(PacedRedrawTest, ARedrawOfTheMovedPartShowsWhatAWholeFrameWould) {
    rate = 1000;  // every frame due: each one redraws the box's part over the last
    scene.Find("Bobbing")->GetComponent<PacedRedraw>()->framesPerSecond = rate;
    Bob(12);
    const platform::Screenshot partly = window.Capture();
    window.Invalidate();
    ASSERT_TRUE(window.RunFrame(engine));
    EXPECT_TRUE(SamePixels(partly, window.Capture()));
}
