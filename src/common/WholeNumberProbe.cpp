/*
 * Tests a float for a fractional part by its remainder modulo 1.
 */
#include "common/WholeNumberProbe.h"

#include <cmath>

#include "engine/Log.h"

void WholeNumberProbe::TEST() {
    if (std::fmod(a, 1.0f) == 0) engine::Log::Info("A");
}
