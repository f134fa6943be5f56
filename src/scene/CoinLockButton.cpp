/*
 * Recolours a coin lock's button when it is enabled and, on a press, tries the lock, then either
 * hides the button or briefly shows the price.
 */
#include "scene/CoinLockButton.h"

#include "progress/ProgressStore.h"

namespace {
constexpr double kRefusalSeconds = 2;
}  // namespace

void CoinLockButton::Buy() {
    // Read before Unlock, so that a balance lowered by the purchase is not taken for a refusal.
    const bool payable = lock && ProgressStore::Instance().Coin() >= lock->Price;
    if (lock) lock->Unlock();
    HideWhenOpen();
    if (!payable && gameObject().activeInHierarchy()) {
        // A repeated press starts the two seconds afresh; the earlier wait would otherwise hide
        // the new message early.
        StopAllCoroutines();
        StartCoroutine(ShowRefusal());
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
    if (image && lock) image->color = ProgressStore::Instance().Coin() >= lock->Price ? payableColor : shortColor;
}

engine::Task CoinLockButton::ShowRefusal() {
    if (!refusal) co_return;
    refusal->text = "Need " + std::to_string(lock->Price) + " coins";
    refusal->gameObject().SetActive(true);
    // Real time: the message is read, whatever the game's pace.
    co_await engine::WaitRealSeconds(kRefusalSeconds);
    refusal->gameObject().SetActive(false);
}
