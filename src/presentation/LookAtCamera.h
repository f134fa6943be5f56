#pragma once
#include "engine/Behaviour.h"

// Tilts its object like the main camera (about x only), so labels and icons face the player.
// Runs after every per-frame call, so it follows the camera's placement of this frame.
class LookAtCamera : public engine::Behaviour {
protected:
    void LateUpdate() override;
};
