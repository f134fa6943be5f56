/*
 * Switches screens by activating and hiding their objects, with two coroutines for the changes
 * that take time. The first start, continuing, trying again, restarting and stepping between
 * levels all go through the loading pass, which has the level controller generate the stored level
 * behind a cover and then opens the play screen. The completion pass holds the reward back until
 * the win is saved. A change to the stored level must therefore come before the loading pass
 * starts.
 */
#include "screens/ScreenSwitcher.h"

#include "settings/AudioManager.h"
#include "analytics/AnalyticsBridge.h"
#include "progress/ProgressStore.h"
#include "screens/LevelAttempts.h"
#include "screens/SetShown.h"
#include "settings/VibrationManager.h"

namespace {
constexpr double kLoadingRealSeconds = 1.2;
// Game time, unlike the loading cover's wait, so a pause holds it up.
constexpr double kCompleteDelaySeconds = 0.7;

void SendEvent(AnalyticsBridge::EventType eventType) {
    if (AnalyticsBridge* bridge = AnalyticsBridge::Instance.get()) bridge->CallEvent(eventType);
}

LevelAttempts* Attempts() { return engine::scene().FindObjectOfType<LevelAttempts>(); }
}  // namespace

void ScreenSwitcher::Start() { ShowLoadingCover(); }

// The play screen stays active along with the menu, and the settings panel and loading cover keep
// their state.
void ScreenSwitcher::ShowMainMenu() {
    SetShown(mainMenuScreen, true);
    SetShown(playScreen, true);
    SetShown(CompletionScreen, false);
    SetShown(failureScreen, false);
}

void ScreenSwitcher::ShowPlayScreen() {
    SetShown(mainMenuScreen, false);
    SetShown(playScreen, true);
    SetShown(CompletionScreen, false);
    SetShown(failureScreen, false);
    SetShown(settingsPanel, true);
}

void ScreenSwitcher::ShowLoadingCover() { StartCoroutine(LoadingPass()); }

void ScreenSwitcher::ShowCompletionScreen() { StartCoroutine(CompletionPass()); }

void ScreenSwitcher::ShowFailureScreen() {
    SendEvent(AnalyticsBridge::EventType::Fail);
    AudioManager::Play(SoundEffect::LevelFailed);
    VibrationManager::Pulse();
    SetShown(settingsPanel, false);
    SetShown(mainMenuScreen, false);
    SetShown(playScreen, false);
    SetShown(CompletionScreen, false);
    SetShown(failureScreen, true);
}

void ScreenSwitcher::Continue() { ShowLoadingCover(); }

void ScreenSwitcher::TryAgain() { ShowLoadingCover(); }

void ScreenSwitcher::Restart() {
    // Tested before the event is sent, so that pressing restart on a finished level reports no
    // failure.
    if (LevelAttempts* attempts = Attempts(); !attempts || !attempts->HasCustomersLeft()) return;
    SendEvent(AnalyticsBridge::EventType::Fail);
    ShowLoadingCover();
}

void ScreenSwitcher::NextLevel() {
    ProgressStore& data = ProgressStore::Instance();
    data.AddLevel(1);
    ShowLoadingCover();
}

void ScreenSwitcher::PreviousLevel() {
    ProgressStore& data = ProgressStore::Instance();
    data.AddLevel(-1);
    // From level 0 the step gives -1, which is put back to 0 before the loading pass uses it.
    if (data.LevelGame() < 0) data.LevelGame(0);
    ShowLoadingCover();
}

engine::Task ScreenSwitcher::LoadingPass() {
    SendEvent(AnalyticsBridge::EventType::Start);
    isLoading = true;
    SetShown(mainMenuScreen, false);
    SetShown(playScreen, false);
    SetShown(CompletionScreen, false);
    SetShown(failureScreen, false);
    SetShown(settingsPanel, false);
    // Covers the screen before the level is generated, so the board is not seen while it changes.
    SetShown(loadingCover, true);
    if (LevelAttempts* attempts = Attempts()) attempts->GenerateLevel();
    // Real time: the cover lifts even while the game is paused.
    co_await engine::WaitRealSeconds(kLoadingRealSeconds);
    SetShown(loadingCover, false);
    // Also brings back the settings panel hidden above.
    ShowPlayScreen();
    isLoading = false;
}

engine::Task ScreenSwitcher::CompletionPass() {
    co_await engine::WaitSeconds(kCompleteDelaySeconds);
    // The reward shows only once the won level is kept for good: a closed tab cannot take it back.
    while (engine::settings().Saving()) co_await engine::NextFrame();
    SendEvent(AnalyticsBridge::EventType::Complete);
    AudioManager::Play(SoundEffect::LevelComplete);
    VibrationManager::Pulse();
    SetShown(mainMenuScreen, false);
    SetShown(playScreen, false);
    SetShown(CompletionScreen, true);
    SetShown(failureScreen, false);
    SetShown(settingsPanel, false);
}
