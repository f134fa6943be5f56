#pragma once
#include "shell/ITouch.h"
#include "shell/LockBase.h"

// Opens when the player pays Price coins (a button set in the scene calls OnClick_Unlock).
class LockByCoin : public LockBase, public ITouch {
public:
    int Price = 200;

    void OnClick_Unlock() override;
    void ITouch_Down() override {}
};
