// The screens controller: the loading pass, the screen switches, and the flow after a win, a loss
// and the level buttons.
#include "screens/ScreenSwitcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ShellFixture.h"

namespace {

// The tests call the controller's methods directly and compare the names of the visible screens as
// one string, so a screen wrongly left on fails a check just as a missing one does.
class Screens : public ShellFixture {};

TEST_F(Screens, LoadingCoverStays1_2SecondsOfRealTimeEvenWhenPaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Reload();
        engine.time().SetTimeScale(timeScale);
        StepFrames(1);  // the loading pass starts on the first frame
        // The clock is read after the frame that starts the pass, so both the frame count and the
        // elapsed time below begin there.
        const double start = engine.time().realtimeSinceStartup();
        EXPECT_TRUE(ui->isLoading);
        EXPECT_EQ(ScreensShown(), "Loading");
        EXPECT_EQ(BoardLevel(), 0);

        const int frames = FramesUntil([&] { return !ui->isLoading; });
        // The count must be the same at time scale 0, which holds only if the wait runs on
        // unscaled time.
        EXPECT_EQ(frames, FramesOf(1.2));
        EXPECT_NEAR(engine.time().realtimeSinceStartup() - start, 1.2, 0.5 / kFramesPerSecond);
        EXPECT_EQ(ScreensShown(), "InGame Setting");
        // The last round runs at scale 0, so the engine's normal speed is put back before the test
        // ends.
        engine.time().SetTimeScale(1);
    }
}

TEST_F(Screens, SwitchesShowAndHideTheirScreens) {
    const struct {
        const char* name;
        std::function<void(ScreenSwitcher&)> show;
        // Read the two results together: a screen named in both is switched on, one named in
        // neither is switched off, and one named only here is left alone. ShowMainMenu, for
        // example, turns on MainMenu and InGame, leaves Setting and Loading as they were, and
        // hides Complete and Fail.
        const char* fromAllShown;
        const char* fromAllHidden;
    } cases[] = {
        {"MainMenu", &ScreenSwitcher::ShowMainMenu, "MainMenu InGame Setting Loading", "MainMenu InGame"},
        {"InGame", &ScreenSwitcher::ShowPlayScreen, "InGame Setting Loading", "InGame Setting"},
        {"Fail", &ScreenSwitcher::ShowFailureScreen, "Fail Loading", "Fail"},
    };
    LoadFirstLevel();
    for (const auto& c : cases) {
        for (bool shown : {true, false}) {
            for (auto* screen : {&ui->mainMenuScreen, &ui->playScreen, &ui->CompletionScreen, &ui->failureScreen, &ui->settingsPanel,
                                 &ui->loadingCover})
                (*screen)->SetActive(shown);
            // No frame is stepped between the call and the check, so a switch has to take effect
            // within the call itself.
            c.show(*ui);
            EXPECT_EQ(ScreensShown(), shown ? c.fromAllShown : c.fromAllHidden) << c.name;
        }
    }
}

TEST_F(Screens, WinOpensTheCompletionScreen0_7SecondsLaterWithTheAdvancedLevel) {
    LoadFirstLevel();
    WinLevel();
    EXPECT_EQ(StoredLevel(), 1);
    // Stopping one frame short and then stepping once more pins the opening to an exact frame; a
    // single longer wait would also accept an early one.
    StepFrames(FramesOf(0.7) - 1);
    EXPECT_EQ(ScreensShown(), "InGame Setting");
    StepFrames(1);
    EXPECT_EQ(ScreensShown(), "Complete");
    // Each entry reads as name, level@frame. Completion is reported in the frame the screen opens,
    // with the stored level 1 and not the level 0 that was won.
    EXPECT_EQ(CallsText(sdk.notifications()), "NotifyLevelStarted 0@61, NotifyLevelCompleted 1@" +
                                                  std::to_string(engine.time().frameCount()));
}

TEST_F(Screens, LossSendsFailAndShowsTheFailureScreenAtOnceAndTryAgainReplaysTheLevel) {
    LoadFirstLevel();
    // Only the stored level moves to 2; the list below still holds a single start, for level 0.
    // The failure therefore has to report the stored level.
    data->LevelGame(2);
    ui->ShowFailureScreen();
    EXPECT_EQ(ScreensShown(), "Fail");
    EXPECT_EQ(CallsText(sdk.notifications()), "NotifyLevelStarted 0@61, NotifyLevelFailed 2@" +
                                                  std::to_string(engine.time().frameCount()));

    ui->TryAgain();
    EXPECT_TRUE(ui->isLoading);
    EXPECT_EQ(ScreensShown(), "Loading");
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(BoardLevel(), 2);
}

TEST_F(Screens, LevelButtonsMoveTheStoredLevelAndLoadIt) {
    const struct {
        const char* name;
        std::function<void(ScreenSwitcher&)> click;
        int before;
        int after;
        // The label counts from one and the stored level from zero, so stored level 1 reads "Lvl
        // 2".
        const char* label;
    } cases[] = {
        {"Next", &ScreenSwitcher::NextLevel, 0, 1, "Lvl 2"},
        {"Previous", &ScreenSwitcher::PreviousLevel, 2, 1, "Lvl 2"},
        {"Previous at the first level", &ScreenSwitcher::PreviousLevel, 0, 0, "Lvl 1"},
        {"Continue", &ScreenSwitcher::Continue, 1, 1, "Lvl 2"},
        {"TryAgain", &ScreenSwitcher::TryAgain, 2, 2, "Lvl 3"},
    };
    LoadFirstLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data->LevelGame(c.before);
        c.click(*ui);
        EXPECT_EQ(StoredLevel(), c.after);
        EXPECT_EQ(levelText->text, c.label);
        EXPECT_EQ(BoardLevel(), c.after);
        EXPECT_EQ(ScreensShown(), "Loading");
        // Each loading pass is run to its end before the next click, so the cases don't overlap.
        ASSERT_GT(FramesUntil([&] { return !ui->isLoading; }), 0);
    }
    // Every pass reported its start, each with the level it loaded.
    EXPECT_EQ(sdk.notifications().size(), 1u + std::size(cases));
    // TryAgain is the last case and keeps level 2.
    EXPECT_EQ(sdk.notifications().back().level, 2);
}

}  // namespace
