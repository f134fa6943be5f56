#include "level/StreetEditor.h"

#include "engine/GameObject.h"

// Without a piece or meshes to show, the commands change nothing.
void StreetEditor::ChangeStreetMesh() {
    ++streetMeshIndex;
    if (streetMeshIndex < 0 || streetMeshIndex >= static_cast<int32_t>(m_streetArray.size())) streetMeshIndex = 0;
    if (streetMesh && !m_streetArray.empty()) streetMesh->sharedMesh = m_streetArray[streetMeshIndex];
}

void StreetEditor::Rotate() {
    if (streetMesh) streetMesh->transform().Rotate({0, 90, 0});
}
