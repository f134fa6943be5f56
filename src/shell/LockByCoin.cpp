/*
 * Takes the price from the balance, then opens the lock; too small a balance changes nothing.
 */
#include "shell/LockByCoin.h"

#include "shell/DataManager.h"

void LockByCoin::OnClick_Unlock() {
    DataManager& data = DataManager::Instance();
    if (data.Coin() < Price) return;
    data.AddCoin(-static_cast<long long>(Price));
    UnlockSuccess();
}
