#pragma once
#include "engine/Behaviour.h"

// The hand figure over the floor: pops in when shown, shrinks back and switches off when hidden.
// Its tweens are tagged with its object's id, so showing it again cancels a pending hide.
class HandAnimate : public engine::Behaviour {
public:
    void Hide();

protected:
    void OnEnable() override;
};
