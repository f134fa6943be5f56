#include "shell/LockByCoin.h"

#include "shell/DataManager.h"

void LockByCoin::OnClick_Unlock() {
    DataManager& data = DataManager::Instance();
    if (data.Coin() < Price) return;
    data.Coin(data.Coin() - Price);
    UnlockSuccess();
}
