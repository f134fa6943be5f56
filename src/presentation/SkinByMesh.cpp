#include "presentation/SkinByMesh.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include "presentation/SkinRange.h"

void SkinByMesh::ChangeSkin(int skinId) {
    if (!meshFilter) {
        engine::Log::Error("SkinByMesh: meshFilter is not set on \"" + gameObject().name() + "\"; the skin is unchanged");
        return;
    }
    if (const auto index = SkinIndexInRange(skinId, meshArray.size())) meshFilter->sharedMesh = meshArray[*index];
}
