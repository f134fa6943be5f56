#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "screens/ScreenSwitcher.h"

// The whole reward of the completion screen, readable until continue while the "$" label counts the
// coins still to fly. It sits below the screen's own object, which draws the reward when it opens
// (parents are enabled first).
class RewardLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

protected:
    void OnEnable() override {
        if (label) label->text = "+" + std::to_string(ScreenSwitcher::Instance().coinEarn) + " coins";
    }
};
