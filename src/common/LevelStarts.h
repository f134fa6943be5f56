#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

// Where the parts below the level controller (play/) hear that an attempt at a level starts: the
// controller is the one, and they find it by the scene search.
class LevelStarts : public engine::Behaviour {
public:
    // Fired at the start of every attempt, before the board is built.
    engine::Event<> onStartLevel;
};
