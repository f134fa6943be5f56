#pragma once
#include "common/GenericSingleton.h"

// Start-up settings and the developer keys: D wipes every stored setting and restarts the game
// from its first scene; S shakes the camera. The keys only work in a game started with --debug, so
// a stray key press never wipes a player's progress.
class GameSetup : public GenericSingleton<GameSetup> {
public:
    bool debugKeys = false;  // set by the scene from the command line

    // Target frame rate 60.
    void InitPlugin();

protected:
    // Takes no slot: Instance finds this manager by its scene search.
    void OnCreate() override;
    // At most one key acts per frame; D wins over S.
    void Update() override;
};
