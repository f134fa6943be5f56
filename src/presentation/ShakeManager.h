#pragma once
#include "common/GenericSingleton.h"
#include "engine/Task.h"

// Shakes the main camera; a shake asked for while one runs is ignored.
class ShakeManager : public GenericSingleton<ShakeManager> {
public:
    bool isShakeCamera = false;  // status: a shake is running

    void ShakeCamera(float ratio);

    // Whole degrees and swings per second for a ratio, cut toward zero: 1 gives 2 and 20.
    static int ShakeStrength(float ratio);
    static int ShakeVibrato(float ratio);

private:
    engine::Task RunShake(float ratio);
};
