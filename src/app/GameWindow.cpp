#include "app/GameWindow.h"

#include <optional>
#include <ostream>

#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "level/LevelFormatError.h"
#include "platform/AudioDevice.h"
#include "scene/GameScene.h"
#include "analytics/AnalyticsBridge.h"
#include "sim/Autopilot.h"

std::unique_ptr<engine::Engine> MakeGameEngine(GameWindowOptions& options) {
    GameSceneSettings sceneSettings;
    sceneSettings.levelTexts = std::move(options.levelTexts);
    sceneSettings.levelPlans = std::move(options.levelPlans);
    sceneSettings.debugKeys = options.debugKeys;
    sceneSettings.attemptFile = options.attemptFile;
    sceneSettings.attemptWritten = options.attemptWritten;
    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.settings = std::move(options.settings);
    engineOptions.screenWidth = options.window.width;
    engineOptions.screenHeight = options.window.height;
    auto engine = std::make_unique<engine::Engine>(std::move(engineOptions));
    engine->RegisterScene(0, [sceneSettings = std::move(sceneSettings), autoplay = options.autoplay](engine::Scene& scene) {
        BuildGameScene(scene, sceneSettings);
        if (autoplay) Autopilot::AddTo(scene);
    });
    return engine;
}

int RunGameWindow(GameWindowOptions options, std::ostream& err) {
    options.window.fixedStep = !options.screenshot.empty();
    options.window.readableFrames = !options.screenshot.empty();
    options.window.offscreenAllowed = !options.screenshot.empty();  // a picture needs no desktop
    if (!options.screenshot.empty()) options.window.sceneScale = 1;  // pictures show the scene at the full resolution
    AnalyticsBridge::SetSdk(options.analytics);
    int status = 0;
    try {
        std::unique_ptr<engine::Engine> game = MakeGameEngine(options);
        engine::Engine& engine = *game;
        if (options.window.assetsFolder.empty()) options.window.assetsFolder = engine::AssetPaths::ForRunningProgram().root;
        platform::Window window(options.window);
        // The device goes before the engine whose mixer it pulls.
        std::optional<platform::AudioDevice> audio;
        engine.LoadScene(0);
        // The sound device is opened and the level files are checked once the first frame (the
        // loading cover, which plays nothing) is shown: the player sees the game the sooner, and
        // nothing goes on from the cover before the check passes. A picture needs no sound.
        bool open = window.RunFrame(engine);
        if (options.screenshot.empty()) audio.emplace(engine.sound());
        if (options.checkLevels) options.checkLevels();
        if (options.screenshot.empty()) {
            for (int frame = 1; open && frame != options.playFrames; ++frame) open = window.RunFrame(engine);
        } else {
            bool ready = options.shootWhen && options.shootWhen();
            for (int frame = 1; frame < options.frames && !ready; ++frame) {
                window.RunFrame(engine);
                ready = options.shootWhen && options.shootWhen();
            }
            if (options.shootWhen && !ready) {
                err << "mealtide: " << options.screenshot << ": the moment of the shot did not come within "
                    << options.frames << " frames\n";
                status = 1;
            } else if (!window.WriteScreenshot(options.screenshot)) {
                err << "mealtide: cannot write " << options.screenshot << "\n";
                status = 1;
            }
        }
    } catch (const LevelFormatError& error) {
        err << "mealtide: " << error.what() << "\n";
        status = 2;
    } catch (const std::exception& error) {
        err << "mealtide: " << error.what() << "\n";
        status = 1;
    }
    AnalyticsBridge::SetSdk(nullptr);
    return status;
}
