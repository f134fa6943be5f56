#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

namespace engine {

class Engine;
class GameObject;
class Input;

// A rectangle on the screen in pixels from the bottom-left corner.
struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 point) const;
};

// Lays the UI out on the screen, finds what the pointer is over and clicks buttons.
//
// Layout: a canvas covers the whole screen; every RectTransform below it is placed inside its
// parent's rect (an object without a RectTransform passes its parent's rect on), less the screen's
// safe-area insets for a SafeArea. Anchored position
// and size are in reference units, turned into pixels by the canvas's scale factor.
//
// Order: an element later in hierarchy order lies on top of earlier ones; across canvases the higher
// sortingOrder lies on top, and canvases of equal order stack in hierarchy order.
class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    UiSystem(const UiSystem&) = delete;

    // Reference units to pixels: the geometric mean of the width and height ratios,
    // sqrt(width / referenceWidth * height / referenceHeight), so neither axis alone decides; no more
    // than lets the canvas's fitSize fit the screen.
    float ScaleFactor(const Canvas& canvas) const;
    // Reference units to pixels where the element lies: its nearest canvas's scale factor (1 outside any).
    float ScaleAt(const GameObject& object) const;
    // Where the element lies on the screen now. Outside any canvas it is laid out over the screen at
    // scale 1 (such an element is neither drawn nor hit).
    UiRect ScreenRect(const RectTransform& rect) const;
    // The top-most active element under the point that takes pointer input (an Image with
    // raycastTarget, or a Button), or nullptr.
    GameObject* HitTest(Vec2 pixels) const;

    // Step 1 of the frame, right after the input snapshot: marks the pointer as over the UI or not,
    // presses the button under a pointer going down, and clicks it when the pointer comes up over the
    // same button. The button of an element is the nearest Button on it or above it, so an icon
    // inside a button clicks the button.
    void DispatchPointer(Input& input);

private:
    UiRect Screen() const;
    UiRect RectOf(const GameObject& object) const;
    // The parent's rect less the safe-area insets where the object is a SafeArea, else as it is.
    UiRect ClearOfInsets(const GameObject& object, const UiRect& parent) const;
    static Button* ButtonOf(GameObject* hit);
    void ReleasePress();

    Engine& engine_;
    Ref<Button> pressed_;
};

}  // namespace engine
