#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "presentation/ShapePlacement.h"

// Building blocks of the screens, in reference units of the 1080 x 1920 canvas.
namespace ui_figures {

struct Placement {
    engine::Vec2 anchor{0.5f, 0.5f};  // anchor point in the parent (min = max), also the pivot
    engine::Vec2 position{0, 0};
    engine::Vec2 size{100, 100};
};

// A rectangle stretched over the whole parent.
engine::GameObject& AddFullRect(engine::GameObject& parent, std::string name);
// Stretches a placed element across its parent's width, margin (reference units) from either side,
// no wider than it was placed.
void StretchAcross(engine::GameObject& element, float margin);
// In a window with the controls at the sides the element stands at this placement instead.
ShapePlacement& AtTheSides(engine::GameObject& element, const Placement& placement);
engine::GameObject& AddRect(engine::GameObject& parent, std::string name, const Placement& placement);
engine::Image& AddImage(engine::GameObject& parent, std::string name, const Placement& placement, const engine::Color& color,
                        std::string sprite = "");
engine::Text& AddText(engine::GameObject& parent, std::string name, const Placement& placement, std::string text, int fontSize,
                      const engine::Color& color);
// A button with an image and an optional centred label.
engine::Button& AddButton(engine::GameObject& parent, std::string name, const Placement& placement, const engine::Color& color,
                          std::string label, int fontSize = 64);

}  // namespace ui_figures
