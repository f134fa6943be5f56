#pragma once
#include "engine/Behaviour.h"

// Pops its object in every time it is switched on.
class AnimateScaleBubble : public engine::Behaviour {
public:
    void Scale();

protected:
    void OnEnable() override;
};
