// Camera shake: ratio to strength and vibrato, one shake at a time, the shake on real time and the
// flag on game time.
#include "presentation/ShakeManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/ReferenceManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// These tests step a real engine frame by frame and compare the camera's rotation with the one
// saved at setup. ShakeCamera starts the turning and raises isShakeCamera, which turns further
// requests away until it drops 0.6 s later. A frame lasts 1/60 s here, so 36 frames cover one
// shake, and the frame counts in the tests depend on that.
class ShakeManagerTest : public ::testing::Test {
protected:
    ShakeManagerTest() {
        camera = &engine::scene().CreateObject("Main Camera");
        camera->transform().SetEulerAngles({40, 0, 0});
        engine::scene().CreateObject("ReferenceManager").AddComponent<ReferenceManager>().cameraMain = camera;
        shake = &engine::scene().CreateObject("ShakeManager").AddComponent<ShakeManager>();
        start = camera->transform().rotation();
    }

    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // The margin lets turns below roughly 0.16 degrees count as standing still.
    bool CameraTurned() const { return std::abs(glm::dot(camera->transform().rotation(), start)) < 1 - 1e-6f; }
    // Steps the frames and tells whether the camera left its start rotation on any of them.
    bool TurnsDuring(int frames) {
        bool turned = false;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            // Stepping goes on after a turn is seen, so exactly the asked number of frames passes
            // and callers can add them up.
            turned = turned || CameraTurned();
        }
        return turned;
    }

    // Members are built before the constructor body runs, so the scene calls there already have an
    // engine.
    engine::Engine engine{engine::EngineOptions{.seed = 3}};
    engine::GameObject* camera = nullptr;
    ShakeManager* shake = nullptr;
    engine::Quat start;
};

// The full values are strength 2 and vibrato 20: ratio 0.99 gives 1.98 and 19.8, which are cut to
// 1 and 19.
TEST_F(ShakeManagerTest, RatioIsCutTowardZero) {
    const struct {
        float ratio;
        int strength, vibrato;
    } cases[] = {{1, 2, 20}, {0.4f, 0, 8}, {0.5f, 1, 10}, {0.99f, 1, 19}, {1.5f, 3, 30}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShakeManager::ShakeStrength(c.ratio), c.strength) << c.ratio;
        EXPECT_EQ(ShakeManager::ShakeVibrato(c.ratio), c.vibrato) << c.ratio;
    }
}

TEST_F(ShakeManagerTest, ShakeAskedForWhileOneRunsIsIgnored) {
    shake->ShakeCamera(0.4f);  // strength 0: the camera keeps still
    EXPECT_TRUE(shake->isShakeCamera);
    EXPECT_FALSE(TurnsDuring(18));
    // Had this request been taken, the camera would turn in the next 17 frames, since ratio 1 has
    // strength 2.
    shake->ShakeCamera(1);
    EXPECT_FALSE(TurnsDuring(17));
    EXPECT_TRUE(shake->isShakeCamera);
    engine.Step();  // 0.6 s
    EXPECT_FALSE(shake->isShakeCamera);

    shake->ShakeCamera(1);
    EXPECT_TRUE(TurnsDuring(36));
    EXPECT_FALSE(CameraTurned()) << "a shake ends on the rotation it started from";
}

TEST_F(ShakeManagerTest, ShakePlaysOnRealTimeWhileTheFlagWaitsForGameTime) {
    engine.time().SetTimeScale(0);
    shake->ShakeCamera(1);
    // Sixty frames are one real second, enough for the shake to end while game time has not moved
    // at all.
    EXPECT_TRUE(TurnsDuring(60));
    EXPECT_FALSE(CameraTurned());
    EXPECT_TRUE(shake->isShakeCamera);
    engine.time().SetTimeScale(1);
    engine.StepSeconds(0.6);
    EXPECT_FALSE(shake->isShakeCamera);
}

TEST_F(ShakeManagerTest, WithoutACameraLogsAnErrorAndShakesNothing) {
    ReferenceManager::Instance().cameraMain = nullptr;
    engine::LogCapture log;
    shake->ShakeCamera(1);
    EXPECT_TRUE(log.Contains("ShakeManager on \"ShakeManager\": ReferenceManager has no cameraMain; the camera is not shaken"));
    EXPECT_FALSE(shake->isShakeCamera);
    // Steps past a whole shake, so that a late start would show as well.
    engine.StepSeconds(1);
    EXPECT_FALSE(CameraTurned());
}

}  // namespace
