/*
 * Switches the screens by activating and deactivating their objects. The loading pass puts up the
 * loading screen, has the level generated and then uncovers the in-game screen. The buttons that
 * change level adjust the stored number before they start that pass. A win and a loss each send an
 * event, play a sound and swap the screens, the win after a short delay.
 */
#include "shell/UIManager.h"

#include "level/MealtideGame.h"
#include "shell/AudioManager.h"
#include "shell/ClientQuillonManager.h"
#include "shell/DataManager.h"
#include "shell/SetShown.h"

namespace {
constexpr double kLoadingRealSeconds = 1.2;
constexpr double kCompleteDelaySeconds = 0.7;

void SendEvent(ClientQuillonManager::EventType eventType) {
    // A scene may have no bridge; the event is then dropped.
    if (ClientQuillonManager* bridge = ClientQuillonManager::Instance.get()) bridge->CallEvent(eventType);
}
}  // namespace

void UIManager::Start() { Show_LoadingUI(); }

void UIManager::Show_MainMenuUI() {
    SetShown(MainMenuUI, true);
    // The in-game screen is shown together with the menu; the setting and loading screens stay as
    // they are.
    SetShown(InGameUI, true);
    SetShown(CompleteUI, false);
    SetShown(FailUI, false);
}

void UIManager::Show_InGameUI() {
    SetShown(MainMenuUI, false);
    SetShown(InGameUI, true);
    SetShown(CompleteUI, false);
    SetShown(FailUI, false);
    SetShown(SettingUI, true);
}

void UIManager::Show_LoadingUI() { StartCoroutine(C_LoadingUI()); }

void UIManager::Show_CompleteUI() { StartCoroutine(C_Show_CompleteUI()); }

void UIManager::Show_FailUI() {
    SendEvent(ClientQuillonManager::EventType::Fail);
    AudioManager::Play(SoundEffect::LevelFailed);
    SetShown(SettingUI, false);
    SetShown(MainMenuUI, false);
    SetShown(InGameUI, false);
    SetShown(CompleteUI, false);
    SetShown(FailUI, true);
}

void UIManager::OnClick_Continue() { Show_LoadingUI(); }

void UIManager::OnClick_TryAgain() { Show_LoadingUI(); }

void UIManager::OnClick_Restart() {
    // Leaves before the Fail event is sent, so a level with no humans left is not reported as
    // failed.
    if (MealtideGame::Instance().chessData.humanCount <= 0) return;
    SendEvent(ClientQuillonManager::EventType::Fail);
    Show_LoadingUI();
}

void UIManager::OnClick_Next() {
    DataManager& data = DataManager::Instance();
    data.AddLevel(1);
    Show_LoadingUI();
}

void UIManager::OnClick_Previous() {
    DataManager& data = DataManager::Instance();
    data.AddLevel(-1);
    // Stepping back from level 0 would give -1; it is put back to 0, and level 0 loads again.
    if (data.LevelGame() < 0) data.LevelGame(0);
    Show_LoadingUI();
}

engine::Task UIManager::C_LoadingUI() {
    SendEvent(ClientQuillonManager::EventType::Start);
    isLoading = true;
    SetShown(MainMenuUI, false);
    SetShown(InGameUI, false);
    SetShown(CompleteUI, false);
    SetShown(FailUI, false);
    SetShown(SettingUI, false);
    SetShown(LoadingUI, true);
    // Called once the loading screen is active and the others are hidden, so the change of level
    // happens behind the cover.
    MealtideGame::Instance().GenerateLevel();
    // Real time: the cover lifts even while the game is paused.
    co_await engine::WaitRealSeconds(kLoadingRealSeconds);
    SetShown(LoadingUI, false);
    Show_InGameUI();
    isLoading = false;
}

engine::Task UIManager::C_Show_CompleteUI() {
    // Game time, unlike the loading pass, so a pause holds the completion screen back. The event
    // and the sound wait too, and so coincide with the screen and not with the win itself.
    co_await engine::WaitSeconds(kCompleteDelaySeconds);
    SendEvent(ClientQuillonManager::EventType::Complete);
    AudioManager::Play(SoundEffect::LevelComplete);
    SetShown(MainMenuUI, false);
    SetShown(InGameUI, false);
    SetShown(CompleteUI, true);
    SetShown(FailUI, false);
    SetShown(SettingUI, false);
}
