#pragma once
#include "engine/Behaviour.h"

// Marks an object meant to follow a target; it has no behaviour of its own, and the game's scene
// does not use it (docs/architecture.md lists it with the other units that stand ready for authors).
class FollowTarget : public engine::Behaviour {};
