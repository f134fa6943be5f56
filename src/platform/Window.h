#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "platform/SceneResolution.h"
#include "platform/PartPresenter.h"
#include "platform/ProgramCache.h"
#include "platform/Screenshot.h"

struct SDL_Window;

namespace platform {

class Renderer;

struct WindowOptions {
    std::string title = "Mealtide";
    int width = 540;  // window units; a high-DPI screen draws more pixels (the drawable size)
    int height = 960;
    bool fullscreen = false;
    // Step the engine by its fixed step and skip frame pacing: the picture after N frames is then the
    // same on every run (screenshots, tests). Otherwise the measured frame time drives the game.
    bool fixedStep = false;
    std::string assetsFolder{};  // required: the folder of the game's fonts/ (engine::AssetPaths finds it)
    int samples = 0;             // multisampling of mesh edges (above 1); costly on a software rasteriser
    // Keep each frame readable after it is shown, for Capture and screenshots: it is then drawn into a
    // buffer of the game's own and copied to the window, a full-screen pass more per frame.
    bool readableFrames = false;
    // SDL falls back to its offscreen driver when there is no desktop session; a game nobody can see
    // is refused unless this is set or SDL_VIDEODRIVER asks for that driver.
    bool offscreenAllowed = false;
    // Set: the 3D scene is drawn at this fraction of the window's pixels per side whatever its frames
    // cost (timing a frame, pictures). Unset: it follows the pixel budget (SceneResolution). A
    // multisampled window draws it at full size.
    std::optional<float> sceneScale{};
    // Where linked programs are kept for the next run (ProgramCache); empty: built every run.
    std::filesystem::path programCache{};
};

// The game's desktop window: an SDL window with an OpenGL 3.3 core context, vsync off and frames
// paced to the engine's target frame rate. Works without a screen under SDL_VIDEODRIVER=offscreen
// (or with offscreenAllowed); otherwise it needs a desktop session and throws without one.
// One window at a time.
//
//     platform::Window window(options);
//     while (window.RunFrame(engine)) {}
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // One frame: SDL events into the engine's input (and screen size), one engine step, draw,
    // present, then wait out the rest of the frame. A frame that would show what the screen already
    // shows is neither drawn nor presented, and the window then sleeps until the player's next input
    // or the game's next scheduled work. While only paced objects move, frames are drawn at their rate.
    // False once the player closes the window.
    bool RunFrame(engine::Engine& engine);
    // The next frame is drawn and presented even if nothing changed (timing a steady frame).
    void Invalidate();
    // After a frame that drew nothing: seconds until the slow motion it held back is due to be drawn
    // (a paced object, engine::PacedRedraw); infinity when nothing is held back.
    double SecondsUntilPacedFrame() const;
    // Frames drawn and presented so far.
    uint64_t presentedFrames() const { return presentedFrames_; }
    // The last frame drawn; only for a window opened with readableFrames (otherwise throws).
    Screenshot Capture() const;
    bool WriteScreenshot(const std::string& path) const { return Capture().WritePng(path); }

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // The fraction of the drawable's pixels per side the 3D scene is drawn at.
    float sceneScale() const;

private:
    using Clock = std::chrono::steady_clock;

    void Open();
    void Close();
    void PumpEvents(engine::Engine& engine);
    void QuerySizes();
    engine::Vec2 WindowToPixels(float x, float y) const;
    // The rest of the frame; after an idle one (nothing presented) until the first input or the
    // game's next scheduled work.
    void WaitForNextFrame(engine::Engine& engine, bool idle);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::optional<ProgramCache> programCache_;
    std::unique_ptr<Renderer> renderer_;  // released before the context
    std::optional<PartPresenter> partPresenter_;
    int windowWidth_ = 0, windowHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    std::optional<int64_t> activeFinger_;  // the touch that acts as the pointer
    std::optional<Clock::time_point> frameStart_;
    uint64_t presentedFrames_ = 0;
    SceneResolution sceneResolution_;
    bool judgeNextFrame_ = false;
    Clock::time_point lastDrawnStart_{};  // of the last frame drawn
    bool inputWakes_ = true;  // a still frame's sleep ends at the next input
    bool quit_ = false;
};

}  // namespace platform
