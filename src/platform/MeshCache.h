#pragma once
#include <map>
#include <memory>
#include <tuple>

#include "platform/GpuMesh.h"

namespace platform {

// Every distinct primitive (shape and size) is generated and uploaded the first time it is drawn,
// then reused; a scene holds only a handful of them.
class MeshCache {
public:
    const GpuMesh* Get(const engine::Mesh& mesh);

private:
    using Key = std::tuple<engine::MeshShape, float, float, float>;
    std::map<Key, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace platform
