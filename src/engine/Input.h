#pragma once
#include <bitset>

#include "engine/Math.h"

namespace engine {

enum class Key : unsigned char {
    Unknown, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Escape, Return, Count
};

// What the game sees of the pointer and keyboard during one frame.
struct InputState {
    bool pointerDown = false;  // pressed during this frame
    bool pointerHeld = false;
    bool pointerUp = false;    // released during this frame
    Vec2 pointerPosition{0, 0};  // pixels from the bottom-left corner
    std::bitset<static_cast<size_t>(Key::Count)> keysDown;
    bool pointerOverUI = false;  // over a UI element that takes pointer input
};

// The window (or a test, or the simulator's tap script) feeds the next frame; step 1 of the frame
// takes the snapshot the game reads.
class Input {
public:
    const InputState& state() const { return current_; }
    bool PointerDown() const { return current_.pointerDown; }
    bool PointerHeld() const { return current_.pointerHeld; }
    bool PointerUp() const { return current_.pointerUp; }
    Vec2 PointerPosition() const { return current_.pointerPosition; }
    bool KeyDown(Key key) const { return current_.keysDown.test(static_cast<size_t>(key)); }
    bool PointerOverUI() const { return current_.pointerOverUI; }

    void PressPointer(Vec2 position);
    void MovePointer(Vec2 position) { next_.pointerPosition = position; }
    void ReleasePointer();
    void PressKey(Key key) { next_.keysDown.set(static_cast<size_t>(key)); }

    void BeginFrame();
    void SetPointerOverUI(bool over) { current_.pointerOverUI = over; }

private:
    InputState current_;
    InputState next_;
};

}  // namespace engine
