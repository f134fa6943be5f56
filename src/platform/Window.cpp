#include "platform/Window.h"

#include "platform/Gl.h"
#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "platform/Renderer.h"

namespace platform {
namespace {

constexpr int kDefaultFrameRate = 60;  // when the game sets none
// The longest sleep of a still frame; below the engine's longest catch-up, so the game's clock
// loses nothing.
constexpr double kLongestIdleWait = 0.25;
static_assert(kLongestIdleWait < engine::Engine::kLongestCatchUp);

// SDL keeps only its latest error text, so call this directly after the failing call, before other
// SDL calls can replace it.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// SDL_VIDEODRIVER may name one driver or a comma-separated list of them to try.
bool OffscreenAskedFor() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    constexpr std::string_view kOffscreen = "offscreen";
    // Takes one name per turn. For "x11,offscreen" the first turn removes 3 + 1 characters; the
    // last name has no comma after it, so the removal is capped at what is left and the loop ends.
    // An unset variable is an empty list and gives false.
    for (std::string_view list = asked ? asked : ""; !list.empty();) {
        const std::string_view name = list.substr(0, list.find(','));
        // The name is a view into the list and does not end in a null, hence the compare with a
        // length. The size check comes first because a shorter name such as "off" would otherwise
        // match as a prefix.
        if (name.size() == kOffscreen.size() && SDL_strncasecmp(name.data(), kOffscreen.data(), name.size()) == 0) return true;
        list.remove_prefix(std::min(list.size(), name.size() + 1));
    }
    return false;
}

// Letters are mapped by their distance from A, so engine::Key must keep A to Z consecutive and in
// order: SDLK_c becomes A + 2. Keys not handled here become Unknown, which PumpEvents drops.
engine::Key KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (code - SDLK_a));
    switch (code) {
        case SDLK_SPACE: return engine::Key::Space;
        case SDLK_ESCAPE: return engine::Key::Escape;
        case SDLK_RETURN: return engine::Key::Return;
        default: return engine::Key::Unknown;
    }
}

int FrameRate(engine::Engine& engine) {
    return engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : kDefaultFrameRate;
}

}  // namespace

Window::Window(const WindowOptions& options) : options_(options) {
    if (options_.assetsFolder.empty()) throw std::logic_error("the window needs the assets folder to find its fonts");
    // Touches drive the pointer themselves; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without XDG_RUNTIME_DIR or WAYLAND_DISPLAY there is no Wayland socket to find, and asking for
    // one makes the Wayland library print its own complaint before the game's message. A driver the
    // player names in SDL_VIDEODRIVER still wins over this default.
#ifndef __EMSCRIPTEN__
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL video");
    if (SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 && !options_.offscreenAllowed && !OffscreenAskedFor()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(
            "no desktop session to open the window in: the game needs X11 or Wayland (DISPLAY or WAYLAND_DISPLAY); "
            "SDL_VIDEODRIVER=offscreen runs it unseen");
    }
    try {
        Open();
    } catch (...) {
        Close();
        throw;
    }
}

Window::~Window() { Close(); }

void Window::Open() {
#ifdef __EMSCRIPTEN__
    // WebGL 2: the page's canvas, sized by the page.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) Fail("cannot open the window");
    context_ = SDL_GL_CreateContext(window_);
#ifdef __EMSCRIPTEN__
    if (!context_) Fail("cannot make a WebGL 2 context");
#else
    if (!context_) Fail("cannot make an OpenGL 3.3 core context");
    if (epoxy_gl_version() < 33) throw std::runtime_error("the GL driver offers less than OpenGL 3.3 core");
    SDL_GL_SetSwapInterval(0);  // paced by the game's frame rate, not the display
    // The offscreen driver has no input to wait for, and SDL would poll it every millisecond.
    inputWakes_ = std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen";
#endif
    QuerySizes();
    partPresenter_.emplace(std::string_view(SDL_GetCurrentVideoDriver()) == "x11");
    programCache_.emplace(options_.programCache);
    // A fixed-step run draws every change: its frames are the same on every run.
    renderer_ = std::make_unique<Renderer>(options_.assetsFolder,
                                           Renderer::Options{.samples = options_.samples,
                                                             .readableFrames = options_.readableFrames,
                                                             .paced = !options_.fixedStep,
                                                             .presentsPart = partPresenter_->available()});
}

// Releases whatever Open made, in reverse order; the renderer's GL objects go while the context lives.
void Window::Close() {
    renderer_.reset();
    programCache_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Invalidate() { renderer_->Invalidate(); }

double Window::SecondsUntilPacedFrame() const { return renderer_->SecondsUntilPacedFrame(); }

Screenshot Window::Capture() const { return renderer_->Capture(); }

bool Window::RunFrame(engine::Engine& engine) {
    const Clock::time_point now = Clock::now();
    const double measured = frameStart_ ? std::chrono::duration<double>(now - *frameStart_).count() : engine.fixedStep();
    frameStart_ = now;
    PumpEvents(engine);
    if (quit_) return false;
    const uint64_t steps = engine.time().frameCount();
    if (options_.fixedStep) engine.Step();
    else engine.Advance(measured);
    const bool stepped = engine.time().frameCount() != steps;
    const bool drawn = renderer_->Render(engine, drawableWidth_, drawableHeight_, sceneScale());
    if (drawn) {
        if (const std::optional<PixelBox>& part = renderer_->changedPart()) partPresenter_->Present(*part);
        else SDL_GL_SwapWindow(window_);
        ++presentedFrames_;
        // A frame's cost is the time since the last one drawn: the driver queues the GPU's work and
        // waits for it only when its queue is full, so the work seen before the present tells
        // little, while frames that cost more than the pacing allows come late. A fixed-step run
        // is not paced, so its frames have no budget.
        if (judgeNextFrame_ && !options_.fixedStep)
            sceneResolution_.AddFrame(std::chrono::duration<double>(now - lastDrawnStart_).count(), 1.0 / FrameRate(engine));
        lastDrawnStart_ = now;
    }
    // After a frame that stepped the game and had nothing new to show, the window sleeps: the time
    // until the next one is no frame's cost. A frame the display brought before a step was due
    // showed nothing new without sleeping.
    judgeNextFrame_ = drawn || !stepped;
#ifndef __EMSCRIPTEN__
    // The browser calls each frame on the display's refresh instead.
    if (!options_.fixedStep) WaitForNextFrame(engine, !drawn);
#endif
    return !quit_;
}

float Window::sceneScale() const {
    if (options_.sceneScale) return *options_.sceneScale;
    // A multisampled frame cannot take a scaled copy of the scene in.
    return options_.samples > 1 ? 1.0f : sceneResolution_.scale();
}

void Window::WaitForNextFrame(engine::Engine& engine, bool idle) {
    const int rate = FrameRate(engine);
    auto after = [&](double seconds) {
        return *frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    const Clock::time_point next = after(1.0 / rate);
    if (!idle) {
        std::this_thread::sleep_until(next);
        return;
    }
    // Nothing new to show: sleep until the player's next input, the game's next scheduled work or a
    // paced frame held back, but step at least every kLongestIdleWait for per-frame calls that count
    // time themselves.
    const double sleep = std::min({engine.SecondsUntilScheduledWork(), SecondsUntilPacedFrame(), kLongestIdleWait});
    const Clock::time_point wake = std::max(next, after(sleep));
    if (!inputWakes_) {
        std::this_thread::sleep_until(wake);
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
    if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
}

void Window::QuerySizes() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    sceneResolution_.SetPixelDensity(static_cast<float>(drawableWidth_) / static_cast<float>(std::max(windowWidth_, 1)));
}

// Window coordinates (top-left origin, window units) to drawable pixels from the bottom-left.
engine::Vec2 Window::WindowToPixels(float x, float y) const {
    // With a window of 540 by 960 and a drawable of 1080 by 1920 both factors are 2, so a click at
    // (100, 60) becomes (200, 1920 - 120) = (200, 1800). The lower bound of 1 prevents a division
    // by zero.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(std::max(windowWidth_, 1));
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(std::max(windowHeight_, 1));
    return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

void Window::PumpEvents(engine::Engine& engine) {
    engine::Input& input = engine.input();
    // SDL gives finger positions as fractions of the window with y pointing down, so they scale
    // straight to drawable pixels and only y is flipped.
    auto fingerPixels = [&](const SDL_TouchFingerEvent& finger) {
        return engine::Vec2(finger.x * static_cast<float>(drawableWidth_), (1 - finger.y) * static_cast<float>(drawableHeight_));
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // Only sets the flag; the rest of the queue is still drained, and RunFrame checks the
            // flag afterwards.
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                // Refreshed at once, so that pointer events later in the same queue are converted
                // with the new size.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) QuerySizes();
                // The system may have lost the window's contents, and an unchanged frame would not
                // otherwise be drawn again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Invalidate();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                    input.PressPointer(WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    // Moves first, so that the release happens where the button came up and not at
                    // the last reported motion.
                    input.MovePointer(WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                    input.ReleasePointer();
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    input.MovePointer(WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_FINGERDOWN:
                // The first finger down becomes the pointer, and further fingers are ignored until
                // it lifts. Without this a second touch would press again in the middle of a drag.
                if (!activeFinger_) {
                    activeFinger_ = event.tfinger.fingerId;
                    input.PressPointer(fingerPixels(event.tfinger));
                }
                break;
            case SDL_FINGERMOTION:
                // An empty optional equals no finger id, so movement is ignored while no finger
                // holds the pointer.
                if (activeFinger_ == event.tfinger.fingerId) input.MovePointer(fingerPixels(event.tfinger));
                break;
            case SDL_FINGERUP:
                if (activeFinger_ == event.tfinger.fingerId) {
                    input.MovePointer(fingerPixels(event.tfinger));
                    input.ReleasePointer();
                    activeFinger_.reset();
                }
                break;
            case SDL_KEYDOWN:
                // Held keys make SDL send repeated key-down events; only the first one counts as a
                // press.
                if (!event.key.repeat)
                    if (engine::Key key = KeyOf(event.key.keysym.sym); key != engine::Key::Unknown) input.PressKey(key);
                break;
            default: break;
        }
    }
    // Done once after the queue is empty, so several resizes in one frame reach the engine as one
    // change, before its step. It also gives the engine its size on the first frame if the two
    // differ.
    if (engine.screenWidth() != drawableWidth_ || engine.screenHeight() != drawableHeight_)
        engine.SetScreenSize(drawableWidth_, drawableHeight_);
}

}  // namespace platform
