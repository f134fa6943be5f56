#pragma once
#include <cstdint>
#include <vector>

#include "engine/Render.h"

namespace platform {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
};

// The triangles of a procedural primitive, centred on its origin and sized by the mesh's size
// (full extents): box and rounded box; cylinder and capsule standing along y; sphere (an ellipsoid
// when the size is uneven); plane in x-z facing +y. Every triangle winds so that the usual
// cross product of its edges points out of the solid. Round shapes are cut into aroundSegments
// around their axis (rounded down to a multiple of 4, at least 4) and half as many rings pole to pole;
// a rounded box's edges are quarters of such a circle, its flat faces one quad each.
class PrimitiveMesh {
public:
    static constexpr int kFinestSegments = 32;

    static PrimitiveMesh Build(const engine::Mesh& mesh, int aroundSegments = kFinestSegments);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    void AddBox(const engine::Vec3& size, float cornerRadius);
    // A sphere whose upper and lower halves are pulled apart by stretch (a capsule when > 0).
    void AddStretchedSphere(const engine::Vec3& radii, float stretch);
    void AddCylinder(const engine::Vec3& size);
    void AddPlane(const engine::Vec3& size);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    uint32_t AddVertex(const engine::Vec3& position, const engine::Vec3& normal);

    int aroundSegments_ = kFinestSegments;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace platform
