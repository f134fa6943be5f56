#pragma once
#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "platform/GpuMesh.h"

namespace platform {

// Meshes gathered over a pass and drawn with one call per distinct mesh, each copy with its own
// model matrix and colour: a software rasteriser pays a fixed price per draw call, and a board
// holds hundreds of copies of a handful of meshes (cells, arms, bodies, heads).
//
// The instance attributes it feeds the mesh program: model (mat4) at location 2, normalMatrix
// (mat3) at 6, color (vec4) at 9.
class MeshBatch {
public:
    MeshBatch();
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    void Add(const GpuMesh& mesh, const engine::Mat4& model, const engine::Color& color);
    // Draws everything added, mesh by mesh in the order each mesh was first added, and empties the
    // batch. The mesh program must be in use.
    void Draw();

private:
    struct Instance {
        engine::Mat4 model;
        glm::mat3 normalMatrix;
        engine::Color color;
    };
    struct Group {
        const GpuMesh* mesh;
        std::vector<Instance> instances;
    };

    // Kept from frame to frame, emptied rather than freed: the same meshes come back every frame.
    std::vector<Group> groups_;
    std::unordered_map<const GpuMesh*, size_t> groupOf_;
    std::vector<Instance> upload_;
    GLuint instanceBuffer_ = 0;
};

}  // namespace platform
