#pragma once
#include "engine/Behaviour.h"

// Marks an object that follows a target; the scene places it, and it does nothing yet.
class FollowTarget : public engine::Behaviour {};
