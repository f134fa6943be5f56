#pragma once
#include "engine/Ref.h"
#include "engine/Render.h"
#include "presentation/SkinBase.h"

// Swaps the first material of its object's renderer for the customer material of the skin number,
// keeping the others. A skinned renderer wins over a plain mesh renderer.
class SkinByMaterial : public SkinBase {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void ChangeSkin(int skinId) override;

protected:
    void OnCreate() override;

private:
    void FindRenderers();
};
