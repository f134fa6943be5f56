/*
 * Puts the mesh chosen by SkinIndexInRange into the filter; an out-of-range number gives mesh 0,
 * an empty array changes nothing.
 */
#include "presentation/SkinByMesh.h"

#include "engine/GameObject.h"
#include "engine/Guard.h"

#include "presentation/SkinRange.h"

void SkinByMesh::ChangeSkin(int skinId) {
    if (!meshFilter) {
        engine::LogFault(*this, "meshFilter is not set; the skin is unchanged");
        return;
    }
    if (const auto index = SkinIndexInRange(*this, skinId, meshArray.size())) meshFilter->sharedMesh = meshArray[*index];
}
