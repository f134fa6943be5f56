#pragma once
#include "engine/Behaviour.h"

// A developer probe: TEST logs "A" when a is a whole number. Nothing calls it.
class WholeNumberProbe : public engine::Behaviour {
public:
    float a = 0;
    // In parentheses so that a test framework's TEST macro, if included first, leaves it alone.
    void (TEST)();
};
