#pragma once
#include "progress/Tappable.h"
#include "progress/Lock.h"

// Opens when the player pays Price coins (a button set in the scene calls Unlock).
class CoinLock : public Lock, public Tappable {
public:
    int Price = 200;

    void Unlock() override;
    void OnTapped() override {}
};
