#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

// Something that switches an object off by itself; kinds may change what switching off means.
class DisableSystem : public engine::Behaviour {
public:
    virtual void DisableObject(engine::GameObject& go) { go.SetActive(false); }
};
