#include "app/GameWindow.h"

#include <future>
#include <ostream>

#include "engine/Engine.h"
#include "level/LevelFormatError.h"
#include "scene/GameScene.h"
#include "shell/ClientQuillonManager.h"
#include "sim/Autopilot.h"

int RunGameWindow(GameWindowOptions options, std::ostream& err) {
    GameSceneSettings sceneSettings;
    sceneSettings.levelTexts = std::move(options.levelTexts);
    sceneSettings.debugKeys = options.debugKeys;
    options.window.fixedStep = !options.screenshot.empty();
    options.window.readableFrames = !options.screenshot.empty();

    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.settings = std::move(options.settings);
    engineOptions.screenWidth = options.window.width;
    engineOptions.screenHeight = options.window.height;
    ClientQuillonManager::SetSdk(options.analytics);
    int status = 0;
    try {
        engine::Engine engine(std::move(engineOptions));
        engine.RegisterScene(0, [&](engine::Scene& scene) {
            BuildGameScene(scene, sceneSettings);
            if (options.autoplay) Autopilot::AddTo(scene);
        });
        platform::Window window(options.window);
        engine.LoadScene(0);
        // The level files are checked on a second core while the first frame is drawn: that frame
        // waits mostly on the driver building its first programs.
        std::future<void> check;
        if (options.checkLevels) check = std::async(std::launch::async, std::move(options.checkLevels));
        bool open = window.RunFrame(engine);
        if (check.valid()) check.get();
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
    ClientQuillonManager::SetSdk(nullptr);
    return status;
}
