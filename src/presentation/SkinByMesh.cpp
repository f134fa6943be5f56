#include "presentation/SkinByMesh.h"

#include "presentation/SkinRange.h"

void SkinByMesh::ChangeSkin(int _skinId) {
    if (const auto index = SkinIndexInRange(_skinId, meshArray.size())) meshFilter->sharedMesh = meshArray[*index];
}
