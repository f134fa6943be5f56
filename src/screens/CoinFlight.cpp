/*
 * Plays the reward's arrival on the completion screen: each time the object is enabled, its child
 * coins fly one after another to the target. A coin's launch lowers the number still to fly, and
 * its landing raises the shown coin count by that coin's pay. The coins and their starting point
 * are gathered once and reused at every opening. When the flight is over, the screen is told to
 * show its continue button.
 */
#include "screens/CoinFlight.h"

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Random.h"
#include "engine/UiSystem.h"
#include "settings/AudioManager.h"
#include "screens/CompletionScreen.h"
#include "progress/ProgressStore.h"
#include "screens/SetShown.h"
#include "screens/ScreenSwitcher.h"

namespace {
constexpr float kFlightMinSeconds = 0.4f;
constexpr float kFlightMaxSeconds = 0.5f;
constexpr float kJumpPowerLimit = 4;
constexpr float kLandedScale = 0.6f;
constexpr float kLaunchGapMinSeconds = 0.02f;
constexpr float kLaunchGapMaxSeconds = 0.04f;
constexpr double kContinueDelaySeconds = 0.6;
}  // namespace

void CoinFlight::OnEnable() {
    // Only the first opening gathers the coins, while the first of them still stands at its
    // authored place. Taken again later, startPos would be wherever that coin last landed.
    if (!coinsTaken_) {
        coinsTaken_ = true;
        for (size_t i = 0; i < gameObject().childCount(); ++i) coinObjects.emplace_back(&gameObject().child(i));
        if (!coinObjects.empty()) startPos = coinObjects.front()->transform().position();
    }
    engine::GameObject* screen = ScreenSwitcher::Instance().CompletionScreen.get();
    completionScreen = screen ? screen->GetComponent<CompletionScreen>() : nullptr;
    // Started last, because the flight reads the coins, startPos and completionScreen.
    StartCoroutine(Fly());
}

void CoinFlight::CoinLanded(engine::GameObject& go, int coinEarn) {
    ProgressStore::Instance().ShowCoinsLanded(coinEarn);
    AudioManager::Play(SoundEffect::CoinLanded);
    // The coin is hidden by its scale and stays active, so the next flight only has to set the
    // scale back to 1.
    go.transform().SetLocalScale({0, 0, 0});
    ++landedCoins;
}

engine::Vec3 CoinFlight::LandingPoint(const engine::GameObject& coin) const {
    const auto* rect = coin.GetComponent<engine::RectTransform>();
    // Without a target or a rectangle the coin's own position is returned, so it jumps on the spot
    // and still lands.
    if (!target || !rect) return coin.transform().position();
    const engine::UiSystem& ui = engine::engine().ui();
    // The distance is measured on the screen and divided by the scale at the coin to get the units
    // of its position: 300 pixels at a scale of 0.5 are 600 units. It starts from where the coin
    // is now, so the coin must be back at startPos first.
    const engine::Vec2 shift = (ui.ScreenRect(*target).centre() - ui.ScreenRect(*rect).centre()) / ui.ScaleAt(coin);
    return coin.transform().position() + engine::Vec3(shift, 0);
}

engine::Task CoinFlight::Fly() {
    const int coins = static_cast<int>(coinObjects.size());
    landedCoins = 0;
    // A scene fault, reported; the screen still offers the continue button so play goes on.
    if (coins == 0) engine::LogFault(*this, "the coin flight has no coins under it; the reward is not shown arriving");
    const int reward = ScreenSwitcher::Instance().coinEarn;
    // A reward of 50 over 8 coins gives a share of 6, and the last coin pays 50 - 42 = 8. A reward
    // of 3 gives a share of 0, and the last coin pays all 3.
    const int share = coins > 0 ? reward / coins : 0;
    // The last coin also carries what the even shares leave over, so the counter rises by exactly
    // the reward the screen showed.
    const int lastPay = reward - share * (coins - 1);
    for (int i = 0; i < coins; ++i) {
        const bool last = i == coins - 1;
        engine::GameObject& coin = *coinObjects[static_cast<size_t>(i)];
        coin.transform().SetPosition(startPos);
        coin.transform().SetLocalScale({1, 1, 1});
        const float duration = engine::Random::Range(kFlightMinSeconds, kFlightMaxSeconds);
        const float power = engine::Random::Range(-kJumpPowerLimit, kJumpPowerLimit);
        // Unseen, the coin lands where it stands; its random numbers are taken all the same.
        if (engine::engine().drawn())
            engine::tweens().Jump(coin, LandingPoint(coin), power, 1, duration).SetEase(engine::Ease::InOutSine);
        // Landing hangs on the scale tween, which runs whether or not the jump does, so the pay
        // arrives in both cases. The references are checked on completion because the screen or
        // the coin may be gone by then.
        engine::tweens()
            .Scale(coin, {kLandedScale, kLandedScale, kLandedScale}, duration)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([self = engine::Ref<CoinFlight>(this), landed = engine::Ref<engine::GameObject>(coin),
                         pay = last ? lastPay : share] {
                if (self && landed) self->CoinLanded(*landed, pay);
            });
        // The number drops at launch, not at landing. If it starts at 50 with shares of 6, it
        // reads 8 after seven coins; the last share would leave 2, so it is set to 0 and hidden.
        if (completionScreen) {
            completionScreen->CurrentCoinEarn(completionScreen->CurrentCoinEarn() - share);
            if (last) {
                completionScreen->CurrentCoinEarn(0);
                SetShown(completionScreen->coinEarnObject, false);
            }
        }
        co_await engine::WaitSeconds(engine::Random::Range(kLaunchGapMinSeconds, kLaunchGapMaxSeconds));
    }
    // The last coin flies for at most 0.5 seconds, and at least 0.02 + 0.6 seconds pass after its
    // launch, so the coins have time to land before the button appears. Keep that margin when
    // changing the timings.
    co_await engine::WaitSeconds(kContinueDelaySeconds);
    if (completionScreen) completionScreen->ShowContinueButton();
}
