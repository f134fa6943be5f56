/*
 * Runs a coin lock's buy button: a press tries the lock, then either hides the button or shows the
 * refusal text for two seconds.
 */
#include "scene/CoinLockButton.h"

#include "shell/DataManager.h"

namespace {
constexpr double kRefusalSeconds = 2;
}  // namespace

void CoinLockButton::OnClick_Buy() {
    // Read before the unlock attempt, so that coins spent by it are not mistaken for a shortage.
    const bool payable = lock && DataManager::Instance().Coin() >= lock->Price;
    if (lock) lock->OnClick_Unlock();
    HideWhenOpen();
    // With no lock the button is already hidden here, so C_ShowRefusal can read the price.
    if (!payable && gameObject().activeInHierarchy()) {
        // An earlier press's timer would otherwise hide the new message too soon.
        StopAllCoroutines();
        StartCoroutine(C_ShowRefusal());
    }
}

void CoinLockButton::OnEnable() {
    if (refusal) refusal->gameObject().SetActive(false);
    ShowPayable();
}

void CoinLockButton::HideWhenOpen() {
    if (!lock || !lock->IsLock()) gameObject().SetActive(false);
}

void CoinLockButton::ShowPayable() {
    if (image && lock) image->color = DataManager::Instance().Coin() >= lock->Price ? payableColor : shortColor;
}

engine::Task CoinLockButton::C_ShowRefusal() {
    if (!refusal) co_return;
    refusal->text = "Need " + std::to_string(lock->Price) + " coins";
    refusal->gameObject().SetActive(true);
    // Real time: the message is read, whatever the game's pace.
    co_await engine::WaitRealSeconds(kRefusalSeconds);
    refusal->gameObject().SetActive(false);
}
