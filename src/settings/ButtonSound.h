#pragma once
#include "engine/Behaviour.h"

// Plays the button press effect on every click of the button on its object.
class ButtonSound : public engine::Behaviour {
public:
    void Click();

protected:
    void OnCreate() override;
};
