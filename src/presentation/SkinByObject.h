#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "presentation/SkinBase.h"

// Shows one object of skinArrays, the one of the skin number, and hides the others.
class SkinByObject : public SkinBase {
public:
    // References
    std::vector<engine::Ref<engine::GameObject>> skinArrays;

    void ChangeSkin(int skinId) override;
};
