#include "presentation/ShakeManager.h"

#include "common/ReferenceManager.h"
#include "engine/Engine.h"
#include "engine/Guard.h"

namespace {
constexpr double kShakeSeconds = 0.6;
constexpr float kShakeRandomness = 90;
}  // namespace

void ShakeManager::ShakeCamera(float ratio) {
    if (isShakeCamera) return;
    if (!ReferenceManager::Instance().cameraMain) {
        engine::LogFault(*this, "ReferenceManager has no cameraMain; the camera is not shaken");
        return;
    }
    StartCoroutine(RunShake(ratio));
}

int ShakeManager::ShakeStrength(float ratio) { return static_cast<int>(2 * ratio); }

int ShakeManager::ShakeVibrato(float ratio) { return static_cast<int>(20 * ratio); }

engine::Task ShakeManager::RunShake(float ratio) {
    // The shake itself runs on real time, so it plays out even with the game paused; the flag
    // follows game time.
    engine::tweens()
        .ShakeRotation(*ReferenceManager::Instance().cameraMain, kShakeSeconds, static_cast<float>(ShakeStrength(ratio)),
                       ShakeVibrato(ratio), kShakeRandomness, true)
        .SetRealTime();
    isShakeCamera = true;
    co_await engine::WaitSeconds(kShakeSeconds);
    isShakeCamera = false;
}
