/*
 * Creates the child objects from which the scene's figures are put together. Each helper makes a
 * child under the given parent, places it in the parent's local space and returns what the caller
 * still has to adjust or wire. The colour symbol helpers split the work: one makes the sprite and
 * its switcher, the other adds a further switcher to the same sprite.
 */
#include "scene/Figures.h"

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "scene/SceneValues.h"

namespace figures {

engine::GameObject& AddMesh(engine::GameObject& parent, std::string name, engine::MeshShape shape,
                            const engine::Vec3& localPosition, const engine::Vec3& localScale, const engine::Color& color) {
    engine::GameObject& go = parent.scene().CreateObject(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    go.transform().SetLocalScale(localScale);
    // The mesh has size 1 along each axis, so localScale alone sets the dimensions: {0.8, 0.08,
    // 0.8} gives a plate 0.08 high.
    go.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh{name, shape, {1, 1, 1}};
    go.AddComponent<engine::MeshRenderer>().sharedMaterials = {engine::Material{name, color, ""}};
    return go;
}

engine::Vec3 TowardCamera() { return glm::normalize(scene_values::kCameraPosition - scene_values::kCameraTarget); }

ColorSymbol& AddColorSymbol(engine::GameObject& owner, engine::GameObject& parent, const engine::Vec3& localPosition, float size) {
    engine::GameObject& symbol = parent.scene().CreateObject("Symbol", &parent);
    symbol.transform().SetLocalPosition(localPosition);
    symbol.transform().SetLocalScale({size, size, size});
    symbol.AddComponent<engine::SpriteRenderer>().color = engine::Color::White();
    symbol.SetActive(false);
    // The switcher sits on owner rather than on the sprite, so hiding the sprite does not
    // deactivate the switcher.
    auto& switcher = owner.AddComponent<ColorSymbol>();
    switcher.symbol = symbol;
    return switcher;
}

ColorSymbol& ShareColorSymbol(engine::GameObject& owner, const ColorSymbol& shown) {
    auto& switcher = owner.AddComponent<ColorSymbol>();
    switcher.symbol = shown.symbol;
    return switcher;
}

engine::TextMesh& AddLabel(engine::GameObject& parent, std::string name, const engine::Vec3& localPosition,
                           float characterSize, const engine::Color& color) {
    engine::GameObject& go = parent.scene().CreateObject(std::move(name), &parent);
    go.transform().SetLocalPosition(localPosition);
    auto& label = go.AddComponent<engine::TextMesh>();
    label.characterSize = characterSize;
    label.color = color;
    return label;
}

}  // namespace figures
