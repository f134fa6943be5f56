// The browser build's entry: the game's scene on the page's canvas, driven by the browser's frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <memory>
#include <string>
#include <utility>

#include "app/GameWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/SqliteSettingsStore.h"
#include "level/LevelList.h"
#include "platform/web/BrowserStorage.h"
#include "analytics/AnalyticsBridge.h"
#include "analytics/JsonlAnalyticsSdk.h"
#include "screens/ScreenSwitcher.h"
#include "play/LevelController.h"
#include "sim/AutoPlayer.h"
#include "sim/TapScript.h"

namespace {

// The shipped assets, packed into the page's file system at build time.
constexpr const char* kAssets = "/assets";

struct WebGame {
    std::unique_ptr<JsonlAnalyticsSdk> analytics;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<platform::Window> window;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

void Frame() {
    WebGame& game = Game();
    try {
        game.window->RunFrame(*game.engine);
        static bool shown = false;
        if (!std::exchange(shown, true)) EM_ASM(if (Module.onMealtideFirstFrame) Module.onMealtideFirstFrame(););
    } catch (const std::exception& error) {
        std::cerr << "mealtide: " << error.what() << "\n";
        emscripten_cancel_main_loop();
    }
}

void Start() {
    WebGame& game = Game();
    try {
        const std::string data = platform::BrowserStorage::kFolder;
        GameWindowOptions options;
        const std::vector<LevelFileText> levels = ReadLevelFolder(std::string(kAssets) + "/levels");
        for (const LevelFileText& level : levels) options.levelPlans.push_back(ReadStoredPlan(level.path));
        options.levelTexts = TextsOf(levels);
        options.settings = std::make_unique<platform::FlushingSettingsStore>(
            std::make_unique<engine::SqliteSettingsStore>(data + "/settings.sqlite3"));
        game.analytics = std::make_unique<JsonlAnalyticsSdk>(data + "/analytics.jsonl");
        AnalyticsBridge::SetSdk(game.analytics.get());
        // The page's style sizes the canvas. A window size unlike the canvas's CSS size makes SDL
        // take the CSS size, now and on every resize or rotation.
        options.window.width = 1;
        options.window.height = 1;
        options.window.assetsFolder = kAssets;
        game.engine = MakeGameEngine(options);
        game.window = std::make_unique<platform::Window>(options.window);
        game.engine->LoadScene(0);
    } catch (const std::exception& error) {
        std::cerr << "mealtide: " << error.what() << "\n";
        return;
    }
    emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

// The page's view of the game, for its own tests: the text of the label of this name ("" if none),
// and the stored settings as one "key=value;" line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mealtide_label(const char* name) {
    static std::string text;
    text.clear();
    if (Game().engine)
        if (engine::GameObject* object = Game().engine->scene().Find(name))
            if (const engine::Text* label = object->GetComponent<engine::Text>()) text = label->text;
    return text.c_str();
}

// Where a player would tap next, in the canvas's CSS pixels from its top-left corner as "x,y": the
// button that ends a won or lost level, else a customer the bot would release ("" when none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* mealtide_tap_point() {
    static std::string text;
    text.clear();
    WebGame& game = Game();
    if (!game.engine) return text.c_str();
    std::optional<engine::Vec2> point;
    if (engine::GameObject* button = AutoPlayer::OutcomeButton(ScreenSwitcher::Instance())) point = AutoPlayer::CentreOf(*button);
    else if (const auto tap = AutoPlayer::ChooseTap(LevelController::Instance()))
        point = AutoPlayer::ScreenPointOf(*tap);
    if (!point) return text.c_str();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double sx = cssWidth / std::max(game.window->drawableWidth(), 1);
    const double sy = cssHeight / std::max(game.window->drawableHeight(), 1);
    text = std::to_string(point->x * sx) + "," + std::to_string((static_cast<float>(game.window->drawableHeight()) - point->y) * sy);
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* mealtide_settings() {
    static std::string text;
    text.clear();
    if (Game().engine)
        for (const auto& [key, value] : Game().engine->settings().All()) text += key + "=" + std::to_string(value) + ";";
    return text.c_str();
}

int main() {
    platform::BrowserStorage::Open(Start);
    return 0;
}
