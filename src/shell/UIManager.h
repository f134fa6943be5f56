#pragma once
#include "common/GenericSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

// The screens controller: switches the six screens, runs the loading pass that starts every level,
// and opens the completion and failure screens, reporting each to the analytics bridge.
class UIManager : public GenericSingleton<UIManager> {
public:
    // Status.
    bool isLoading = false;  // from the first step of a loading pass to its last
    int coinEarn = 0;        // reward of the latest won level, drawn at the win; the completion screen shows it
    // References: the screens, shown and hidden by activating their objects.
    engine::Ref<engine::GameObject> MainMenuUI;
    engine::Ref<engine::GameObject> InGameUI;
    engine::Ref<engine::GameObject> CompleteUI;  // carries the CompleteUI component
    engine::Ref<engine::GameObject> FailUI;
    engine::Ref<engine::GameObject> SettingUI;
    engine::Ref<engine::GameObject> LoadingUI;

    void Show_MainMenuUI();
    void Show_InGameUI();
    void Show_LoadingUI();
    // The level controller calls this right after advancing the stored level.
    virtual void Show_CompleteUI();
    // The waiting spots' controller calls this on a loss.
    virtual void Show_FailUI();

    // Replay the stored level.
    void OnClick_Continue();
    void OnClick_TryAgain();
    // The play screen's restart: the level in play again, counted as a failed attempt. A won level
    // (its stored level already moved on) does not restart.
    void OnClick_Restart();
    // Move the stored level by one (never below 0) and load it.
    void OnClick_Next();
    void OnClick_Previous();

    engine::Task C_LoadingUI();
    engine::Task C_Show_CompleteUI();

protected:
    // Takes no slot: Instance finds this manager by its scene search.
    void OnCreate() override {}
    // The first level loads through the loading pass.
    void Start() override;
};
