/*
 * Creates the rectangles, images, texts and buttons that screens are put together from. AddImage
 * and AddText build on AddRect, and AddButton on both, so a change to how AddRect places an
 * element reaches them all. StretchAcross and AtTheSides work on an element that already exists:
 * the first rewrites its width, the second only records another placement in a component.
 */
#include "scene/UiFigures.h"

#include "engine/Scene.h"
#include "presentation/ButtonAnimation.h"
#include "settings/ButtonSound.h"

namespace ui_figures {

engine::GameObject& AddFullRect(engine::GameObject& parent, std::string name) {
    engine::GameObject& go = parent.scene().CreateObject(std::move(name), &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    // With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero means
    // exactly as large as the parent, also after the parent is resized.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return go;
}

// The element needs a RectTransform and must still hold its placed width, because that width is
// saved as the limit before sizeDelta.x is overwritten. Placed 900 wide with a margin of 40, it
// gets a limit of 900 and a sizeDelta.x of -80: a parent 800 wide gives 720, one 1080 wide would
// give 1000 and is held at 900. Call it once per element, since a second call would save -80 as
// the limit.
void StretchAcross(engine::GameObject& element, float margin) {
    auto& rect = *element.GetComponent<engine::RectTransform>();
    rect.anchorMin.x = 0;
    rect.anchorMax.x = 1;
    rect.anchoredPosition.x = 0;
    rect.maxSize.x = rect.sizeDelta.x;
    rect.sizeDelta.x = -2 * margin;
}

ShapePlacement& AtTheSides(engine::GameObject& element, const Placement& placement) {
    auto& shape = element.AddComponent<ShapePlacement>();
    shape.sides = RectPlacement{placement.anchor, placement.anchor, placement.anchor, placement.position, placement.size, {0, 0}};
    return shape;
}

engine::GameObject& AddRect(engine::GameObject& parent, std::string name, const Placement& placement) {
    engine::GameObject& go = parent.scene().CreateObject(std::move(name), &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    // One point serves as both anchors and as the pivot, so sizeDelta is the plain size and the
    // position is measured between matching points. With anchor (1, 1) and position (-20, -20),
    // the top right corner sits 20 units in from the parent's.
    rect.anchorMin = rect.anchorMax = rect.pivot = placement.anchor;
    rect.anchoredPosition = placement.position;
    rect.sizeDelta = placement.size;
    return go;
}

engine::Image& AddImage(engine::GameObject& parent, std::string name, const Placement& placement, const engine::Color& color,
                        std::string sprite) {
    auto& image = AddRect(parent, std::move(name), placement).AddComponent<engine::Image>();
    image.color = color;
    image.sprite = engine::Sprite{std::move(sprite)};
    return image;
}

engine::Text& AddText(engine::GameObject& parent, std::string name, const Placement& placement, std::string text, int fontSize,
                      const engine::Color& color) {
    auto& label = AddRect(parent, std::move(name), placement).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Button& AddButton(engine::GameObject& parent, std::string name, const Placement& placement, const engine::Color& color,
                          std::string label, int fontSize) {
    engine::Image& image = AddImage(parent, std::move(name), placement, color);
    // The label takes the button's size and centre, so the text is laid out over the whole button.
    // An empty label creates no text object, so don't count on a child named Label.
    if (!label.empty()) AddText(image.gameObject(), "Label", {{0.5f, 0.5f}, {0, 0}, placement.size}, std::move(label), fontSize, engine::Color::White());
    auto& button = image.gameObject().AddComponent<engine::Button>();
    image.gameObject().AddComponent<ButtonAnimation>();
    image.gameObject().AddComponent<ButtonSound>();
    return button;
}

}  // namespace ui_figures
