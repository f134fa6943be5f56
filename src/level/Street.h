#pragma once
#include "engine/Behaviour.h"

// Marks a piece of the street scenery around the board; it has no behaviour of its own.
class Street : public engine::Behaviour {};
