#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"

// The level author's tool for a street piece: steps through its meshes and turns it.
class StreetEditor : public engine::Behaviour {
public:
    // References, set by the scene.
    engine::Ref<engine::MeshFilter> streetMesh;
    std::vector<engine::Mesh> streetMeshes;
    int32_t streetMeshIndex = 0;

    // The next mesh of the list, back to the first after the last.
    void ChangeStreetMesh();
    // A quarter turn about the piece's own up axis.
    void Rotate();
};
