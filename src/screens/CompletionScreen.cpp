/*
 * Each activation starts a coroutine that shows the latest win's reward, holds the continue
 * buttons back and, after a short delay, activates the coin flight.
 */
#include "screens/CompletionScreen.h"

#include <string>

#include "engine/Random.h"
#include "screens/SetShown.h"
#include "screens/ScreenSwitcher.h"

namespace {
constexpr int kRewardMin = 150;
constexpr int kRewardMax = 299;
constexpr double kFlightDelaySeconds = 0.4;
}  // namespace

// The + 1 keeps 299 in the draw, as Range leaves its upper bound out.
int CompletionScreen::DrawReward() { return engine::Random::Range(kRewardMin, kRewardMax + 1); }

void CompletionScreen::OnEnable() { StartCoroutine(PayReward()); }

void CompletionScreen::CurrentCoinEarn(int value) {
    currentCoinEarn = value;
    if (coinEarnText) coinEarnText->text = "$" + std::to_string(value);
}

void CompletionScreen::ShowContinueButton() {
    SetShown(coinEarnObject, false);
    SetShown(nextButton, true);
    SetShown(nextImageButton, true);
}

void CompletionScreen::NextLevel() {
    ScreenSwitcher::Instance().ShowLoadingCover();
    gameObject().SetActive(false);
}

void CompletionScreen::NextLevelAfterUpgrade() { gameObject().SetActive(false); }

engine::Task CompletionScreen::PayReward() {
    SetShown(coinEarnObject, true);
    // Hidden first, so that showing it after the delay is a real activation, which is what starts
    // the flight.
    SetShown(coinFlight, false);
    SetShown(nextImageButton, false);
    SetShown(nextButton, false);
    SetShown(moneyIMG, true);
    CurrentCoinEarn(ScreenSwitcher::Instance().coinEarn);
    co_await engine::WaitSeconds(kFlightDelaySeconds);
    SetShown(coinFlight, true);
}
