#pragma once
#include "engine/Engine.h"

// A settings switch that starts on: the first time the game runs, turnOn flips it from its stored
// default of off, and firstRunKey remembers that this was done.
template <class TurnOn>
void TurnOnAtFirstRun(const char* firstRunKey, TurnOn turnOn) {
    if (engine::settings().GetInt(firstRunKey) != 0) return;
    turnOn();
    engine::settings().SetInt(firstRunKey, 1);
}
