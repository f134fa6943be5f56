/*
 * Hands out one mesh address per distinct key, owned by the cache.
 */
#include "platform/MeshCache.h"

namespace platform {

const PrimitiveMesh* MeshCache::Get(const engine::Mesh& mesh, int aroundSegments) {
    if (mesh.shape == engine::MeshShape::None) return nullptr;
    const Key key{mesh.shape, mesh.size.x, mesh.size.y, mesh.size.z, aroundSegments};
    auto it = meshes_.find(key);
    if (it == meshes_.end())
        it = meshes_.emplace(key, std::make_unique<PrimitiveMesh>(PrimitiveMesh::Build(mesh, aroundSegments))).first;
    // The mesh sits behind a unique_ptr, so later insertions leave this pointer valid.
    return it->second.get();
}

}  // namespace platform
