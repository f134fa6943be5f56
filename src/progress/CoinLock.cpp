/*
 * Takes the price and opens the lock once the balance covers it; an exact match is enough.
 */
#include "progress/CoinLock.h"

#include "progress/ProgressStore.h"

void CoinLock::Unlock() {
    ProgressStore& data = ProgressStore::Instance();
    if (data.Coin() < Price) return;
    data.AddCoin(-static_cast<long long>(Price));
    UnlockSuccess();
}
