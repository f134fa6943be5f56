#pragma once
#include "platform/Gl.h"

#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "platform/PrimitiveMesh.h"
#include "platform/StreamBuffer.h"

namespace platform {

// Meshes gathered over a pass and drawn together: each copy's vertices are placed in the world
// here, with their copy's colour, and the whole pass goes to the driver as one vertex buffer. A
// software rasteriser pays a fixed price per draw call and again per instanced copy (a board
// holds hundreds of copies of a handful of meshes: cells, arms, bodies, heads), and allocates for
// each; placing a few thousand vertices costs far less.
//
// The attributes it feeds the mesh program: position (world) at location 0, normal (world, not
// normalised) at 1, color at 2.
class MeshBatch {
public:
    MeshBatch();
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // depth: distance from the eye, for drawing near copies first.
    void Add(const PrimitiveMesh& mesh, const engine::Mat4& model, const engine::Color& color, float depth = 0);
    // Draws everything added and empties the batch. The mesh program must be in use, with back
    // faces culled and front faces wound clockwise on screen. Near first: each mesh's copies nearest
    // first, meshes by their nearest copy, so that the depth test spares the pixels hidden behind
    // (opaque copies only; see-through ones are added one at a time). Triangles that viewProjection
    // shows clearly from behind are left out here: the driver would cull them anyway, but only after
    // shading their corners and working through their indices. More than kTrianglesPerPart
    // triangles go to the driver in parts of that many, each flushed before the next is sent.
    void Draw(const engine::Mat4& viewProjection);
    // A busy board's opaque meshes make about four parts.
    static constexpr size_t kTrianglesPerPart = 2048;
    // Empties the batch without drawing.
    void Clear();

private:
    struct Instance {
        engine::Mat4 model;
        engine::Color color;
        float depth;
    };
    struct PlacedVertex {
        engine::Vec3 position;
        engine::Vec3 normal;
        engine::Color color;
    };
    // What a copy drawn in this place among its mesh's copies (nearest first) was placed from last:
    // most copies on a board stand still, and placing their vertices again would give the same.
    struct PlacedCopy {
        engine::Mat4 model{0};
        engine::Mat4 viewProjection{0};
        engine::Color color{};
        bool placed = false;
        size_t frontCorners = 0;  // of the mesh's corners, those of triangles facing the eye
    };
    struct Group {
        const PrimitiveMesh* mesh;
        std::vector<Instance> instances;
        float nearest;
        std::vector<PlacedCopy> copies{};
        // Per copy in copies, the mesh's vertex count of placed vertices and its index count of
        // front corners (indices into the copy's own vertices).
        std::vector<PlacedVertex> placedVertices{};
        std::vector<uint32_t> frontCorners{};
    };

    // Places the group's copy in slot of its copies: its vertices in the world and its front faces.
    void Place(Group& group, size_t slot, const Instance& instance, const engine::Mat4& viewProjection);

    // Kept from frame to frame, emptied rather than freed: the same meshes come back every frame.
    std::vector<Group> groups_;
    std::unordered_map<const PrimitiveMesh*, size_t> groupOf_;
    std::vector<size_t> drawOrder_;  // indices into groups_
    std::vector<PlacedVertex> vertices_;
    std::vector<engine::Vec4> clipPositions_;  // of the copy being placed
    std::vector<uint32_t> indices_;
    GLuint vertexArray_ = 0;
    StreamBuffer vertexBuffer_{GL_ARRAY_BUFFER};
    StreamBuffer indexBuffer_{GL_ELEMENT_ARRAY_BUFFER};
};

}  // namespace platform
