#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Ui.h"

// Where a UI element stands: its anchors, pivot, position and size (reference units).
struct RectPlacement {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{0, 0};
    engine::Vec2 sizeDelta{100, 100};
    engine::Vec2 maxSize{0, 0};

    static RectPlacement Of(const engine::RectTransform& rect) {
        return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta, rect.maxSize};
    }
    void ApplyTo(engine::RectTransform& rect) const {
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = anchoredPosition;
        rect.sizeDelta = sizeDelta;
        rect.maxSize = maxSize;
    }
};

// A UI element the screen fit moves with the window's shape (CameraController). Built where it
// stands in a portrait window; in a window wide enough for the controls to stand at the sides, it
// takes `sides` when given.
class ShapePlacement final : public engine::Component {
public:
    std::optional<RectPlacement> sides;
    // Shown whenever the level is: the board is framed clear of it in the windows whose layout is
    // the game's own.
    bool bordersBoard = false;
};
