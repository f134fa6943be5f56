#pragma once
#include "platform/Gl.h"

#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "platform/GpuMesh.h"
#include "platform/StreamBuffer.h"

namespace platform {

// Meshes gathered over a pass and drawn with one call per distinct mesh, each copy with its own
// model matrix and colour: a software rasteriser pays a fixed price per draw call, and a board
// holds hundreds of copies of a handful of meshes (cells, arms, bodies, heads).
//
// The instance attributes it feeds the mesh program: model (mat4) at location 2, normalMatrix
// (mat3) at 6, color (vec4) at 9.
class MeshBatch {
public:
    // depth: distance from the eye, for drawing near copies first.
    void Add(const GpuMesh& mesh, const engine::Mat4& model, const engine::Color& color, float depth = 0);
    // Draws everything added and empties the batch. The mesh program must be in use. Near first:
    // each mesh's copies nearest first, meshes by their nearest copy, so that the depth test spares
    // the pixels hidden behind (opaque copies only; see-through ones are added one at a time).
    void Draw();
    // Empties the batch without drawing.
    void Clear();

private:
    struct Instance {
        engine::Mat4 model;
        glm::mat3 normalMatrix;
        engine::Color color;
        float depth;  // not read by the program
    };
    struct Group {
        const GpuMesh* mesh;
        std::vector<Instance> instances;
        float nearest;
    };

    // Kept from frame to frame, emptied rather than freed: the same meshes come back every frame.
    std::vector<Group> groups_;
    std::unordered_map<const GpuMesh*, size_t> groupOf_;
    std::vector<size_t> drawOrder_;  // indices into groups_
    std::vector<Instance> upload_;
    StreamBuffer instanceBuffer_;
};

}  // namespace platform
