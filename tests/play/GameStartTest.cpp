// Start-up of the shell: a fresh install's first-run values and first level, a later start, and
// the developer keys.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ShellFixture.h"

namespace {

// What a fresh install stores: the first-run switch values and the written-back progress.
const std::map<std::string, int32_t> kFreshInstall{{"Coin", 0},    {"LevelGame", 0},   {"audio", 1},
                                                   {"f_audio", 1}, {"f_vibration", 1}, {"vibration", 1}};

class ShellStart : public ShellFixture {};

// Sees, after every frame's updates, whether the camera shakes: a reload at the end of the frame
// would hide it afterwards.
class ShakeProbe : public engine::Behaviour {
public:
    bool* sawShake = nullptr;

protected:
    void LateUpdate() override { *sawShake |= ShakeManager::Instance().isShakeCamera; }
};

TEST_F(ShellStart, FreshInstallTurnsBothSwitchesOnAndReportsLevelZeroOnceReady) {
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
    const int frames = FramesUntil([&] { return !sdk.notifications().empty(); });
    ASSERT_GT(frames, 0);
    StepFrames(kFramesPerSecond);  // nothing more comes

    EXPECT_EQ(engine.settings().All(), kFreshInstall);
    EXPECT_TRUE(audio->isAudio);
    EXPECT_TRUE(vibration->canVibrate);
    EXPECT_EQ(soundButton->sprite, kSoundOn);
    EXPECT_EQ(vibrationButton->sprite, kVibrationOn);
    EXPECT_EQ(levelText->text, "Lvl 1");
    EXPECT_EQ(coinText->text, "0");
    EXPECT_EQ(BoardLevel(), 0);
    // Initialised 1 s after creation, ready a frame later, and the waiting Start goes out then.
    EXPECT_EQ(CallsText(sdk.calls()), "SetReadyListener@0, Initialize@60, NotifyLevelStarted 0@61");
    EXPECT_EQ(frames, 61);
}

TEST_F(ShellStart, LaterStartsReadTheSwitchesFromStorage) {
    StepFrames(1);
    audio->SetAudio();  // sound off, vibration still on
    Reload();
    StepFrames(1);
    EXPECT_FALSE(audio->isAudio);
    EXPECT_EQ(soundButton->sprite, kSoundOff);
    EXPECT_TRUE(vibration->canVibrate);
    EXPECT_EQ(engine.settings().GetInt("audio"), 0);
    EXPECT_EQ(engine.settings().GetInt("vibration"), 1);
}

TEST_F(ShellStart, DebugKeysWorkOnlyWhenStartedWithDebug) {
    const struct {
        bool debug;
        std::vector<engine::Key> keys;
        bool reset;
        bool shake;
    } cases[] = {
        {false, {engine::Key::D}, false, false},
        {false, {engine::Key::S}, false, false},
        {true, {engine::Key::D}, true, false},
        {true, {engine::Key::S}, false, true},
        {true, {engine::Key::D, engine::Key::S}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "debug " << c.debug << ", keys " << c.keys.size());
        engine.settings().DeleteAll();
        debugKeys = c.debug;
        Reload();
        LoadFirstLevel();
        data->LevelGame(2);
        data->Coin(500);
        const int builds = sceneBuilds;
        bool sawShake = false;
        engine.scene().CreateObject("ShakeProbe").AddComponent<ShakeProbe>().sawShake = &sawShake;

        for (engine::Key key : c.keys) engine.input().PressKey(key);
        StepFrames(1);

        EXPECT_EQ(sceneBuilds, builds + (c.reset ? 1 : 0));
        EXPECT_EQ(sawShake, c.shake);
        if (c.reset) {
            // A fresh install again: only the first-run values and the written-back progress.
            EXPECT_EQ(engine.settings().All(), kFreshInstall);
            EXPECT_EQ(levelText->text, "Lvl 1");
        } else {
            EXPECT_EQ(StoredLevel(), 2);
            EXPECT_EQ(Coins(), 500);
        }
    }
}

}  // namespace
