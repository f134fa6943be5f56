#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/LockByCoin.h"

// The in-game button that buys a coin lock: it tries to open the lock and goes away once the
// lock is open (also when the game starts with it already open).
class CoinLockButton : public engine::Behaviour {
public:
    engine::Ref<LockByCoin> lock;
    void OnClick_Buy() {
        if (lock) lock->OnClick_Unlock();
        HideWhenOpen();
    }

protected:
    void OnCreate() override { HideWhenOpen(); }

private:
    void HideWhenOpen() {
        if (!lock || !lock->IsLock()) gameObject().SetActive(false);
    }
};
