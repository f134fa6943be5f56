#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Render.h"

// UI data: a canvas of rectangles laid out in reference units and scaled to the window.
namespace engine {

// The root of a UI tree. Layout happens in reference units (1080 x 1920) and is scaled to the
// screen by scaleFactor. A canvas inside another covers the screen too, with a scale of its own.
class Canvas final : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;  // higher canvases are drawn and hit last-on-top
    // When set, the scale shrinks until a centred rectangle of this size (reference units) fits the
    // screen: a card with its margins stays whole in a short or narrow window.
    Vec2 fitSize{0, 0};
};

// Marks a rectangle whose children keep clear of the screen's safe-area insets: it is laid out in
// its parent's rectangle less the insets.
class SafeArea final : public Component {};

// A rectangle placed relative to its parent rectangle: anchors (fractions of the parent), pivot
// (fraction of itself), anchored position of the pivot from the anchor reference point, and size
// beyond the anchors' span.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 maxSize{0, 0};  // where above 0, the most the size comes to on that axis (reference units)
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Component {
public:
    std::string text;
    Color color{0.2f, 0.2f, 0.25f, 1};
    int fontSize = 48;  // reference units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = true;
    bool wrap = false;  // a line wider than the rectangle breaks at spaces
};

class Image final : public Component {
public:
    Sprite sprite;
    Color color;
    bool raycastTarget = true;  // takes pointer input (blocks what lies under it)
};

// Clicked when the pointer goes down and comes up over the same button.
class Button final : public Component {
public:
    Event<> onClick;
    bool interactable = true;
    bool pressed() const { return pressed_; }

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
