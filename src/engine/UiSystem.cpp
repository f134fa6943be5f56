#include "engine/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

const Canvas* NearestCanvas(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->parent())
        if (const Canvas* canvas = go->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

// The rect's anchors span a part of the parent; the pivot sits at anchoredPosition from the point of
// that span the pivot names, and the size is the span grown by sizeDelta, at most maxSize. The object's own local
// position (reference units) moves it further and its local scale sizes it, so tweens of a UI
// object's transform (a pop-in, a flying coin) show on screen.
UiRect Place(const RectTransform& rect, const UiRect& parent, float scale) {
    const Vec3 offset = rect.transform().localPosition();
    const Vec3 grow = rect.transform().localScale();
    const Vec2 anchorMin = parent.min + rect.anchorMin * parent.size();
    const Vec2 anchorMax = parent.min + rect.anchorMax * parent.size();
    Vec2 size = anchorMax - anchorMin + rect.sizeDelta * scale;
    for (int axis = 0; axis < 2; ++axis)
        if (rect.maxSize[axis] > 0) size[axis] = std::min(size[axis], rect.maxSize[axis] * scale);
    size *= Vec2(grow.x, grow.y);
    const Vec2 pivot = anchorMin + rect.pivot * (anchorMax - anchorMin) + (rect.anchoredPosition + Vec2(offset.x, offset.y)) * scale;
    const Vec2 min = pivot - rect.pivot * size;
    return {min, min + size};
}

bool TakesPointer(const GameObject& object) {
    if (object.GetComponent<Button>()) return true;
    bool takes = false;
    object.ForEachComponent<Image>([&](const Image& image) { takes = takes || image.raycastTarget; });
    return takes;
}

}  // namespace

bool UiRect::Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

float UiSystem::ScaleFactor(const Canvas& canvas) const {
    const float widthRatio = static_cast<float>(engine_.screenWidth()) / canvas.referenceResolution.x;
    const float heightRatio = static_cast<float>(engine_.screenHeight()) / canvas.referenceResolution.y;
    float scale = std::sqrt(widthRatio * heightRatio);
    if (canvas.fitSize.x > 0) scale = std::min(scale, static_cast<float>(engine_.screenWidth()) / canvas.fitSize.x);
    if (canvas.fitSize.y > 0) scale = std::min(scale, static_cast<float>(engine_.screenHeight()) / canvas.fitSize.y);
    return scale;
}

UiRect UiSystem::Screen() const {
    return {{0, 0}, {static_cast<float>(engine_.screenWidth()), static_cast<float>(engine_.screenHeight())}};
}

UiRect UiSystem::ClearOfInsets(const GameObject& object, const UiRect& parent) const {
    if (!object.GetComponent<SafeArea>()) return parent;
    const ScreenInsets& insets = engine_.safeAreaInsets();
    return {parent.min + Vec2(insets.left, insets.bottom), parent.max - Vec2(insets.right, insets.top)};
}

UiRect UiSystem::RectOf(const GameObject& object) const {
    if (object.GetComponent<Canvas>()) return Screen();
    const UiRect parent = ClearOfInsets(object, object.parent() ? RectOf(*object.parent()) : Screen());
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return parent;
    return Place(*rect, parent, ScaleAt(object));
}

float UiSystem::ScaleAt(const GameObject& object) const {
    const Canvas* canvas = NearestCanvas(object);
    return canvas ? ScaleFactor(*canvas) : 1.0f;
}

UiRect UiSystem::ScreenRect(const RectTransform& rect) const { return RectOf(rect.gameObject()); }

GameObject* UiSystem::HitTest(Vec2 pixels) const {
    // One walk in hierarchy order; each later hit of at least the same sorting order lies on top.
    GameObject* top = nullptr;
    int topOrder = 0;
    auto visit = [&](auto& self, GameObject& object, const UiRect& parent, const Canvas* canvas) -> void {
        if (!object.activeInHierarchy()) return;
        UiRect rect = ClearOfInsets(object, parent);
        if (const Canvas* own = object.GetComponent<Canvas>()) {
            canvas = own;
            rect = Screen();
        } else if (const RectTransform* placement = object.GetComponent<RectTransform>()) {
            rect = Place(*placement, rect, canvas ? ScaleFactor(*canvas) : 1.0f);
        }
        if (canvas && TakesPointer(object) && rect.Contains(pixels) && (!top || canvas->sortingOrder >= topOrder)) {
            top = &object;
            topOrder = canvas->sortingOrder;
        }
        for (size_t i = 0; i < object.childCount(); ++i) self(self, object.child(i), rect, canvas);
    };
    // The UI lives under top-level canvases; the rest of the scene is never walked.
    Scene& scene = engine_.scene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i).GetComponent<Canvas>()) visit(visit, scene.root(i), Screen(), nullptr);
    return top;
}

Button* UiSystem::ButtonOf(GameObject* hit) {
    for (GameObject* go = hit; go; go = go->parent())
        if (Button* button = go->GetComponent<Button>()) return button->interactable ? button : nullptr;
    return nullptr;
}

void UiSystem::ReleasePress() {
    if (Button* button = pressed_.get()) button->pressed_ = false;
    pressed_.reset();
}

void UiSystem::DispatchPointer(Input& input) {
    // A pointer that is up (a mouse hovering) presses nothing; only a touching pointer is looked up.
    if (!input.PointerHeld() && !input.PointerDown() && !input.PointerUp()) return;
    GameObject* hit = HitTest(input.PointerPosition());
    input.SetPointerOverUI(hit != nullptr);
    if (input.PointerDown()) {
        ReleasePress();
        if (Button* button = ButtonOf(hit)) {
            button->pressed_ = true;
            pressed_ = button;
        }
    }
    if (input.PointerUp()) {
        Button* pressed = pressed_.get();
        const bool click = pressed && ButtonOf(hit) == pressed;
        ReleasePress();
        if (click) pressed->onClick.Invoke();
    }
}

}  // namespace engine
