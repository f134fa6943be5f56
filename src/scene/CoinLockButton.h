#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Ui.h"
#include "progress/CoinLock.h"

// The in-game button that buys a coin lock: it tries to open the lock and goes away once the
// lock is open (also when the game starts with it already open). While the balance is short it
// looks greyed out, and a press says how many coins it takes.
class CoinLockButton : public engine::Behaviour {
public:
    engine::Ref<CoinLock> lock;
    engine::Ref<engine::Image> image;     // the button's face
    engine::Color payableColor;           // its colour while the balance covers the price
    engine::Color shortColor;             // and while it does not
    engine::Ref<engine::Text> refusal;    // "Need N coins", shown for a moment after a refused press

    void Buy();

protected:
    void OnCreate() override { HideWhenOpen(); }
    void OnEnable() override;

private:
    void HideWhenOpen();
    void ShowPayable();
    engine::Task ShowRefusal();
};
