/*
 * Steps the completion screen through its stages. Enabling it starts C_Active, which resets the
 * parts, shows the reward and activates gemObject after a delay; Show_ContinueButton then swaps
 * the reward for the buttons, and either click handler closes the screen.
 */
#include "shell/CompleteUI.h"

#include <string>

#include "engine/Random.h"
#include "shell/SetShown.h"
#include "shell/UIManager.h"

namespace {
constexpr int kRewardMin = 150;
constexpr int kRewardMax = 299;
constexpr double kFlightDelaySeconds = 0.4;
}  // namespace

// The upper bound of Range is exclusive, so the call passes 300 to make 299 possible.
int CompleteUI::DrawReward() { return engine::Random::Range(kRewardMin, kRewardMax + 1); }

void CompleteUI::OnEnable() { StartCoroutine(C_Active()); }

void CompleteUI::CurrentCoinEarn(int value) {
    currentCoinEarn = value;
    if (coinEarnText) coinEarnText->text = "$" + std::to_string(value);
}

void CompleteUI::Show_ContinueButton() {
    SetShown(coinEarnObject, false);
    SetShown(nextButton, true);
    SetShown(nextImageButton, true);
}

void CompleteUI::OnClick_Next() {
    UIManager::Instance().Show_LoadingUI();
    gameObject().SetActive(false);
}

void CompleteUI::OnClick_NextUpgrade() { gameObject().SetActive(false); }

engine::Task CompleteUI::C_Active() {
    SetShown(coinEarnObject, true);
    // Switched off first so that showing it later is a real activation, also when the screen opens
    // a second time.
    SetShown(gemObject, false);
    SetShown(nextImageButton, false);
    SetShown(nextButton, false);
    SetShown(moneyIMG, true);
    // The reward is read once per opening, so UIManager must hold it before the screen is enabled.
    CurrentCoinEarn(UIManager::Instance().coinEarn);
    co_await engine::WaitSeconds(kFlightDelaySeconds);
    SetShown(gemObject, true);
}
