#pragma once
#include "engine/Behaviour.h"

// Something that changes its looks by a skin number (a colour number for customers).
class SkinBase : public engine::Behaviour {
public:
    virtual void ChangeSkin(int skinId) = 0;
};
