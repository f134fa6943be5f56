#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "presentation/ColorSymbol.h"

// Building blocks for the authored objects: a child holding one procedural mesh.
namespace figures {

engine::GameObject& AddMesh(engine::GameObject& parent, std::string name, engine::MeshShape shape,
                            const engine::Vec3& localPosition, const engine::Vec3& localScale, const engine::Color& color);

// A unit step from the scene's objects towards the camera: what stands out in front of a figure
// is moved along it, so that it keeps its place on the screen.
engine::Vec3 TowardCamera();

// The colour-blind symbol of owner's colour: a sprite of the given size (world units) at
// localPosition under parent, switched by a ColorSymbol on owner. The sprite starts hidden.
ColorSymbol& AddColorSymbol(engine::GameObject& owner, engine::GameObject& parent, const engine::Vec3& localPosition, float size);
// Another figure showing the same sprite (figures of which only one shows at a time share one).
ColorSymbol& ShareColorSymbol(engine::GameObject& owner, const ColorSymbol& shown);

engine::TextMesh& AddLabel(engine::GameObject& parent, std::string name, const engine::Vec3& localPosition,
                           float characterSize, const engine::Color& color);

}  // namespace figures
