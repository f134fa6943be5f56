// The browser build's entry: the game's scene on the page's canvas, driven by the browser's frames
// while anything changes.
#include <emscripten.h>
#include <emscripten/eventloop.h>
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
#include "platform/AudioDevice.h"
#include "platform/web/BrowserStorage.h"
#include "analytics/AnalyticsBridge.h"
#include "analytics/JsonlAnalyticsSdk.h"
#include "screens/ProgressNotice.h"
#include "screens/ScreenSwitcher.h"
#include "play/LevelController.h"
#include "sim/AutoPlayer.h"
#include "sim/TapScript.h"

namespace {

// The shipped assets, packed into the page's file system at build time.
constexpr const char* kAssets = "/assets";
// How long a still game sleeps between steps, as the desktop window's longest sleep: per-frame calls
// that count time themselves still see it pass, and the checks the game makes on a clock (the
// shelf's, ten times a second) run together. Anything the player does wakes it at once.
constexpr double kIdleWait = 0.25;

struct WebGame {
    std::unique_ptr<JsonlAnalyticsSdk> analytics;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<platform::Window> window;
    std::optional<platform::AudioDevice> audio;  // goes before the engine whose mixer it pulls; opened at the first gesture
    bool framesRunning = false;  // the browser calls Frame on every display refresh
    bool stopped = false;        // handed over to another tab, or failed: no more frames
    long wakeTimer = 0;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

void Stop() {
    WebGame& game = Game();
    game.stopped = true;
    if (game.wakeTimer) emscripten_clear_timeout(game.wakeTimer);
    game.wakeTimer = 0;
}

void WakeAfter(double seconds);

// The page's audio context runs only while the game makes sound or moves: its callbacks would
// otherwise cost the main thread while the game sleeps. `needed` false puts it to sleep; true
// wakes it only if it was put to sleep here (the page resumes it at the player's gestures).
void KeepSoundAwake(bool needed) {
    EM_ASM({
        const context = Module.SDL2 && Module.SDL2.audioContext;
        if (!context) return;
        if (!$0 && context.state === "running") {
            Module.mealtideSoundAsleep = true;
            context.suspend();
        } else if ($0 && Module.mealtideSoundAsleep) {
            Module.mealtideSoundAsleep = false;
            context.resume();
        }
    }, needed);
}

// The page's safe-area insets (CSS pixels, kept by the page) in the drawing's pixels.
engine::ScreenInsets SafeAreaInsets() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double scale = cssWidth > 0 ? Game().window->drawableWidth() / cssWidth : 1;
    const auto inset = [scale](int side) {
        return static_cast<float>(scale * EM_ASM_DOUBLE({ return Module.mealtideSafeArea ? Module.mealtideSafeArea[$0] : 0; }, side));
    };
    return {inset(0), inset(1), inset(2), inset(3)};
}

// One frame on the display's refresh. A frame that steps the game and shows nothing new ends the
// browser's frames: the game then sleeps until the player's next input (the page wakes it), a slow
// motion's next frame (a paced redraw held back), or kIdleWait at the longest. A frame the display brought before a whole step was due steps nothing
// and goes on to the next.
EM_BOOL Frame(double, void*) {
    WebGame& game = Game();
    if (game.stopped) {
        game.framesRunning = false;
        return EM_FALSE;
    }
    try {
        const uint64_t presented = game.window->presentedFrames();
        const uint64_t steps = game.engine->time().frameCount();
        game.engine->SetSafeAreaInsets(SafeAreaInsets());
        game.window->RunFrame(*game.engine);
        static bool shown = false;
        if (!std::exchange(shown, true)) EM_ASM(if (Module.onMealtideFirstFrame) Module.onMealtideFirstFrame(););
        const bool playing = !game.engine->sound().Playing().empty();
        if (game.window->presentedFrames() != presented || game.engine->time().frameCount() == steps) {
            if (playing) KeepSoundAwake(true);
            return EM_TRUE;
        }
        if (!playing) KeepSoundAwake(false);
        game.framesRunning = false;
        WakeAfter(std::min(kIdleWait, game.window->SecondsUntilPacedFrame()));
        return EM_FALSE;
    } catch (const std::exception& error) {
        std::cerr << "mealtide: " << error.what() << "\n";
        Stop();
        game.framesRunning = false;
        return EM_FALSE;
    }
}

void Wake() {
    WebGame& game = Game();
    if (game.stopped || game.framesRunning || !game.window) return;
    if (game.wakeTimer) emscripten_clear_timeout(game.wakeTimer);
    game.wakeTimer = 0;
    game.framesRunning = true;
    emscripten_request_animation_frame_loop(Frame, nullptr);
}

void WakeAfter(double seconds) {
    const auto woken = [](void*) {
        Game().wakeTimer = 0;
        Wake();
    };
    Game().wakeTimer = emscripten_set_timeout(woken, seconds * 1000, nullptr);
}

// Shows the progress notice again with what it says now: the browser refused to keep a change.
void ShowStorageRefused() {
    WebGame& game = Game();
    if (!game.engine) return;
    for (ProgressNotice* notice : game.engine->scene().FindObjectsOfType<ProgressNotice>(/*includeInactive=*/true)) {
        if (engine::Text* text = notice->text.get()) text->text = ProgressNotice::NoticeText();
        notice->gameObject().SetActive(true);
    }
    Wake();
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
        // The attempt in progress, copied out with the store: a reload, or the browser bringing back
        // a tab it put away, goes on where the player was.
        options.attemptFile = data + "/attempt.json";
        options.attemptWritten = [] { platform::BrowserStorage::Flush(); };
        AnalyticsBridge::SetSdk(game.analytics.get());
        // The page's style sizes the canvas. A window size unlike the canvas's CSS size makes SDL
        // take the CSS size, now and on every resize or rotation.
        options.window.width = 1;
        options.window.height = 1;
        options.window.assetsFolder = kAssets;
        game.engine = MakeGameEngine(options);
        game.window = std::make_unique<platform::Window>(options.window);
        game.engine->haptics().Connect([](int milliseconds) {
            EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
        });
        platform::BrowserStorage::OnRefused(ShowStorageRefused);
        game.engine->LoadScene(0);
    } catch (const std::exception& error) {
        std::cerr << "mealtide: " << error.what() << "\n";
        return;
    }
    Wake();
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

// A point of the drawing (pixels from the bottom-left) in the canvas's CSS pixels from its
// top-left corner, as "x,y".
std::string CssPointOf(engine::Vec2 point) {
    const platform::Window& window = *Game().window;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double sx = cssWidth / std::max(window.drawableWidth(), 1);
    const double sy = cssHeight / std::max(window.drawableHeight(), 1);
    return std::to_string(point.x * sx) + "," + std::to_string((static_cast<float>(window.drawableHeight()) - point.y) * sy);
}

// Where a player would tap next, in the canvas's CSS pixels from its top-left corner as "x,y": the
// button that ends a won or lost level, else a customer the bot would release ("" when none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* mealtide_tap_point() {
    static std::string text;
    text.clear();
    if (!Game().engine) return text.c_str();
    std::optional<engine::Vec2> point;
    if (engine::GameObject* button = AutoPlayer::OutcomeButton(ScreenSwitcher::Instance())) point = AutoPlayer::CentreOf(*button);
    else if (const auto tap = AutoPlayer::ChooseTap(LevelController::Instance()))
        point = AutoPlayer::ScreenPointOf(*tap);
    if (point) text = CssPointOf(*point);
    return text.c_str();
}

// The middle of the shown element of this name (a button, a label) in the same form ("" if none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* mealtide_point_of(const char* name) {
    static std::string text;
    text.clear();
    if (Game().engine)
        if (engine::GameObject* object = Game().engine->scene().Find(name); object && object->activeInHierarchy())
            text = CssPointOf(AutoPlayer::CentreOf(*object));
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* mealtide_settings() {
    static std::string text;
    text.clear();
    if (Game().engine)
        for (const auto& [key, value] : Game().engine->settings().All()) text += key + "=" + std::to_string(value) + ";";
    return text.c_str();
}

// The page's calls: the player's input wakes a sleeping game; another tab taking the game over stops
// this one, whose store the page then flushes before it lets go.
extern "C" EMSCRIPTEN_KEEPALIVE void mealtide_wake() { Wake(); }

// The sound opens at the player's first gesture, from the page's handler of it: a browser lets an
// audio context play only when a gesture made it, and making it costs the start of the game. What
// the game played before then is dropped, not heard late all at once.
extern "C" EMSCRIPTEN_KEEPALIVE void mealtide_open_sound() {
    WebGame& game = Game();
    if (!game.engine || game.audio) return;
    game.engine->sound().StopAll();
    game.audio.emplace(game.engine->sound());
}

extern "C" EMSCRIPTEN_KEEPALIVE void mealtide_stop() {
    Stop();
    platform::BrowserStorage::Flush();
}

int main() {
    platform::BrowserStorage::Open(Start);
    return 0;
}
