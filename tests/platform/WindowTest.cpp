// SDL events become the engine's input: pointer in drawable pixels from the bottom-left, touch as
// the pointer, the game's keys.
#include <SDL.h>

#include <stdexcept>

#include "engine/Ui.h"

#include "WindowFixture.h"

using namespace engine;

namespace {

// Drives a real offscreen window by queueing synthetic SDL events, running whole frames and
// reading the result back from the engine's input. The push helpers only fill SDL's queue; nothing
// reaches the engine until a frame runs, so the input tests push first, step, then check. Expected
// positions go through two conversions, window units to drawable pixels and a y axis turned from
// top-down to bottom-up. The remaining tests cover window start-up and the count of presented
// frames.
class WindowTest : public WindowFixture {
protected:
    // SDL_PushEvent copies the event into the queue, so the address of the by-value parameter may
    // be passed. It returns 1 only when the event was queued; 0 means a filter dropped it and a
    // negative value is an error, hence the exact comparison.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // x and y are in window units counted from the top-left, as SDL reports the mouse, not in
    // drawable pixels.
    void PushMouseButton(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    // SDL gives touch positions as fractions of the window, 0 to 1 from the top-left, so these
    // need the drawable size and not pixelsPerUnit. The finger id is what ties a later up event to
    // its down event.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // Queues a press without a matching key-up.
    void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Push(event);
    }

    // Drawable pixels for each window unit: a drawable 360 wide gives 360 / 180 = 2. The tests use
    // it for y as well, which holds because the drawable keeps the window's shape.
    float pixelsPerUnit() const { return static_cast<float>(window->drawableWidth()) / kWidth; }
};

}  // namespace

TEST_F(WindowTest, TheScreenIsTheDrawableSize) {
    RunFrames(1);
    EXPECT_EQ(engine.screenWidth(), window->drawableWidth());
    EXPECT_EQ(engine.screenHeight(), window->drawableHeight());
    // 320 / 180 is 16 / 9, so this holds at any pixel density that scales both axes alike.
    EXPECT_FLOAT_EQ(static_cast<float>(window->drawableHeight()) / static_cast<float>(window->drawableWidth()), 16.0f / 9.0f);
}

TEST_F(WindowTest, TheLeftButtonIsThePointerInPixelsFromTheBottomLeft) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 40);
    RunFrames(1);
    EXPECT_TRUE(engine.input().PointerDown());
    EXPECT_TRUE(engine.input().PointerHeld());
    // The y axis is flipped after scaling: with one pixel per unit and a height of 320, the press
    // at (30, 40) is expected at (30, 280).
    const Vec2 expected{30 * pixelsPerUnit(), static_cast<float>(window->drawableHeight()) - 40 * pixelsPerUnit()};
    EXPECT_EQ(engine.input().PointerPosition(), expected);

    // The release comes at a new place with no motion event between, so the up event itself has to
    // move the pointer.
    PushMouseButton(SDL_MOUSEBUTTONUP, 50, 60);
    RunFrames(1);
    EXPECT_TRUE(engine.input().PointerUp());
    EXPECT_FALSE(engine.input().PointerHeld());
    EXPECT_EQ(engine.input().PointerPosition(), Vec2(50 * pixelsPerUnit(), static_cast<float>(window->drawableHeight()) - 60 * pixelsPerUnit()));
}

TEST_F(WindowTest, TheFirstFingerIsThePointerAndLaterFingersAreIgnored) {
    const float w = static_cast<float>(window->drawableWidth()), h = static_cast<float>(window->drawableHeight());
    PushFinger(SDL_FINGERDOWN, 1, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 2, 0.9f, 0.1f);
    RunFrames(1);
    EXPECT_TRUE(engine.input().PointerDown());
    // 0.75 down from the top is 0.25 up from the bottom, so both factors are 0.25 here. The second
    // finger's 0.9 must not show.
    EXPECT_EQ(engine.input().PointerPosition(), Vec2(0.25f * w, 0.25f * h));

    // Lifting the ignored finger must not end the hold that the first one began.
    PushFinger(SDL_FINGERUP, 2, 0.9f, 0.1f);
    RunFrames(1);
    EXPECT_TRUE(engine.input().PointerHeld());
    PushFinger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    RunFrames(1);
    EXPECT_TRUE(engine.input().PointerUp());
    EXPECT_EQ(engine.input().PointerPosition(), Vec2(0.5f * w, 0.5f * h));
}

TEST_F(WindowTest, GameKeysArriveForOneFrameAndOthersAreDropped) {
    PushKey(SDLK_d);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_F1);
    RunFrames(1);
    EXPECT_TRUE(engine.input().KeyDown(Key::D));
    EXPECT_TRUE(engine.input().KeyDown(Key::Escape));
    // Counting the whole set shows that F1 left no entry at all, which the two checks above could
    // not tell.
    EXPECT_EQ(engine.input().state().keysDown.count(), 2u);
    // No key-up was queued, so it is the next frame and not a release that clears the key.
    RunFrames(1);
    EXPECT_FALSE(engine.input().KeyDown(Key::D));
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Called directly because RunFrames asserts that each frame returns true, while a quit event
    // makes this one return false.
    EXPECT_FALSE(window->RunFrame(engine));
}

TEST(WindowStartTest, MissingFontsStopTheWindowWithTheFileNamed) {
    // There is no fixture in this test, so the driver has to be chosen before the window is made.
    // The last argument, 0, keeps a value that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        platform::Window window(platform::WindowOptions{.width = 90, .height = 160, .assetsFolder = "/no/assets"});
        FAIL() << "the window opened without its fonts";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "cannot find the font '/no/assets/fonts/DejaVuSans.ttf'");
    }
}

// A window for play draws straight to the screen and keeps nothing to read back.
TEST(WindowStartTest, AWindowForPlayRefusesToCaptureItsFrames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window(platform::WindowOptions{.width = 90, .height = 160, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR});
    // A frame is run first, so the throw below cannot be put down to nothing having been drawn
    // yet.
    ASSERT_TRUE(window.RunFrame(engine));
    EXPECT_THROW(window.Capture(), std::logic_error);
}

// A still scene is drawn once; whatever changes on screen (an object moving, a label's text) is
// presented in the very next frame.
TEST_F(WindowTest, AStillSceneIsPresentedOnceAndAChangeInTheNextFrame) {
    GameObject& box = scene.CreateObject("Box");
    box.AddComponent<MeshFilter>().sharedMesh = {"box", MeshShape::Box, {1, 1, 1}};
    box.AddComponent<MeshRenderer>().sharedMaterials = {{"red", {1, 0, 0, 1}, ""}};
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& label = scene.CreateObject("Label", &canvas);
    label.AddComponent<RectTransform>();
    Text& text = label.AddComponent<Text>();
    text.text = "1";
    RunFrames(5);
    EXPECT_EQ(window->presentedFrames(), 1u);

    box.transform().SetPosition({0.5f, 0, 0});
    RunFrames(1);
    EXPECT_EQ(window->presentedFrames(), 2u);
    text.text = "2";
    RunFrames(1);
    EXPECT_EQ(window->presentedFrames(), 3u);
    RunFrames(3);
    EXPECT_EQ(window->presentedFrames(), 3u);
    const platform::Screenshot shot = window->Capture();  // the last presented frame is still there
    // At a width of 180 this samples x = 90 + 22 = 112, right of the middle, where the box was
    // moved. The tolerance accepts red from 0.5 up and green and blue up to 0.5.
    EXPECT_TRUE(Near(shot.Pixel(shot.width() / 2 + shot.width() / 8, shot.height() / 2), {1, 0, 0, 1}, 0.5f));
}
