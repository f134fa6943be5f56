#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Render.h"
#include "presentation/SkinBase.h"

// Shows mesh number skin of meshArray in meshFilter.
class SkinByMesh : public SkinBase {
public:
    // References
    engine::Ref<engine::MeshFilter> meshFilter;
    std::vector<engine::Mesh> meshArray;

    void ChangeSkin(int skinId) override;
};
