/*
 * Sets the engine's target frame rate on creation; after that, while debugKeys is set, a key press
 * either wipes the settings and reloads the first scene or shakes the camera.
 */
#include "play/GameSetup.h"

#include "engine/Engine.h"
#include "presentation/ShakeManager.h"

namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kFirstScene = 0;
constexpr float kShakeRatio = 1;
}  // namespace

void GameSetup::OnCreate() { InitPlugin(); }

void GameSetup::InitPlugin() { engine::engine().time().SetTargetFrameRate(kTargetFrameRate); }

void GameSetup::Update() {
    if (!debugKeys) return;
    const engine::Input& input = engine::input();
    if (input.KeyDown(engine::Key::D)) {
        // Wiped before the load is asked for, so the new scene finds no old settings.
        engine::settings().DeleteAll();
        engine::engine().LoadScene(kFirstScene);
    } else if (input.KeyDown(engine::Key::S)) {
        ShakeManager::Instance().ShakeCamera(kShakeRatio);
    }
}
