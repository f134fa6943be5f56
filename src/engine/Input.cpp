/*
 * Collects input in next_ and copies it to current_ once per frame; down, up and key flags last
 * one frame, held and position persist.
 */
#include "engine/Input.h"

namespace engine {

void Input::PressPointer(Vec2 position) {
    next_.pointerDown = true;
    next_.pointerHeld = true;
    next_.pointerPosition = position;
}

void Input::ReleasePointer() {
    next_.pointerUp = true;
    next_.pointerHeld = false;
}

void Input::BeginFrame() {
    current_ = next_;
    current_.pointerOverUI = false;
    next_.pointerDown = false;
    next_.pointerUp = false;
    next_.keysDown.reset();
}

}  // namespace engine
