#include "level/StreetEditor.h"

#include "engine/GameObject.h"

// Without a piece or meshes to show, the commands change nothing.
void StreetEditor::ChangeStreetMesh() {
    ++streetMeshIndex;
    if (streetMeshIndex < 0 || streetMeshIndex >= static_cast<int32_t>(streetMeshes.size())) streetMeshIndex = 0;
    if (streetMesh && !streetMeshes.empty()) streetMesh->sharedMesh = streetMeshes[static_cast<size_t>(streetMeshIndex)];
}

void StreetEditor::Rotate() {
    if (streetMesh) streetMesh->transform().Rotate({0, 90, 0});
}
