#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Render.h"

// Building blocks for the authored objects: a child holding one procedural mesh.
namespace figures {

engine::GameObject& AddMesh(engine::GameObject& parent, std::string name, engine::MeshShape shape,
                            const engine::Vec3& localPosition, const engine::Vec3& localScale, const engine::Color& color);

engine::TextMesh& AddLabel(engine::GameObject& parent, std::string name, const engine::Vec3& localPosition,
                           float characterSize, const engine::Color& color);

}  // namespace figures
