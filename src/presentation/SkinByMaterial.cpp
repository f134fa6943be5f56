#include "presentation/SkinByMaterial.h"

#include "common/ReferenceManager.h"
#include "engine/GameObject.h"

void SkinByMaterial::OnCreate() { FindRenderers(); }

void SkinByMaterial::FindRenderers() {
    skinnedMeshRenderer = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    meshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
}

void SkinByMaterial::ChangeSkin(int skinId) {
    // Renderers may have been added or removed since creation.
    FindRenderers();
    engine::Renderer* renderer = skinnedMeshRenderer ? static_cast<engine::Renderer*>(skinnedMeshRenderer.get())
                                                     : meshRenderer.get();
    // at(): a skin number without a material is a scene fault; fail loudly rather than read past the end.
    renderer->sharedMaterials.at(0) = ReferenceManager::Instance().customerMaterials.at(static_cast<size_t>(skinId));
}
