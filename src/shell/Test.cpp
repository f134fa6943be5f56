/*
 * Logs when a divided by 1 leaves no remainder, which includes 0 and negative whole numbers.
 */
#include "shell/Test.h"

#include <cmath>

#include "engine/Log.h"

void Test::TEST() {
    if (std::fmod(a, 1.0f) == 0) engine::Log::Info("A");
}
