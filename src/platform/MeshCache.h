#pragma once
#include <map>
#include <memory>
#include <tuple>

#include "platform/PrimitiveMesh.h"

namespace platform {

// Every distinct primitive (shape, size and detail) is generated the first time it is drawn, then
// reused; a scene holds only a handful of them.
class MeshCache {
public:
    // aroundSegments: how finely round shapes are cut (see PrimitiveMesh).
    const PrimitiveMesh* Get(const engine::Mesh& mesh, int aroundSegments = PrimitiveMesh::kFinestSegments);

private:
    using Key = std::tuple<engine::MeshShape, float, float, float, int>;
    std::map<Key, std::unique_ptr<PrimitiveMesh>> meshes_;
};

}  // namespace platform
