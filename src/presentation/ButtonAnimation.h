#pragma once
#include "engine/Behaviour.h"

// Pops the button on its object in on every click.
class ButtonAnimation : public engine::Behaviour {
public:
    void Scale();

protected:
    void OnCreate() override;
};
