#pragma once
#include "common/GenericSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

// The screens controller: switches the six screens, runs the loading pass that starts every level,
// and opens the completion and failure screens, reporting each to the analytics bridge.
class ScreenSwitcher : public GenericSingleton<ScreenSwitcher> {
public:
    // Status.
    bool isLoading = false;  // from the first step of a loading pass to its last
    int coinEarn = 0;        // reward of the latest won level, drawn at the win; the completion screen shows it
    // References: the screens, shown and hidden by activating their objects.
    engine::Ref<engine::GameObject> mainMenuScreen;
    engine::Ref<engine::GameObject> playScreen;
    engine::Ref<engine::GameObject> CompletionScreen;  // carries the CompletionScreen component
    engine::Ref<engine::GameObject> failureScreen;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> loadingCover;

    void ShowMainMenu();
    void ShowPlayScreen();
    void ShowLoadingCover();
    // The level controller calls this right after advancing the stored level.
    virtual void ShowCompletionScreen();
    // The scene hands this to the waiting spots' loss (WaitingSpots::onLoss).
    virtual void ShowFailureScreen();

    // Replay the stored level.
    void Continue();
    void TryAgain();
    // The play screen's restart: the level in play again, counted as a failed attempt. A won level
    // (its stored level already moved on) does not restart.
    void Restart();
    // Move the stored level by one (never below 0) and load it.
    void NextLevel();
    void PreviousLevel();

    engine::Task LoadingPass();
    engine::Task CompletionPass();

protected:
    // Takes no slot: Instance finds this manager by its scene search.
    void OnCreate() override {}
    // The first level loads through the loading pass.
    void Start() override;
};
