#include "scene/Figures.h"

#include "engine/Scene.h"

namespace figures {

engine::GameObject& AddMesh(engine::GameObject& parent, std::string name, engine::MeshShape shape,
                            const engine::Vec3& localPosition, const engine::Vec3& localScale, const engine::Color& color) {
    engine::GameObject& go = parent.scene().CreateObject(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    go.transform().SetLocalScale(localScale);
    go.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh{name, shape, {1, 1, 1}};
    go.AddComponent<engine::MeshRenderer>().sharedMaterials = {engine::Material{name, color, ""}};
    return go;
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
