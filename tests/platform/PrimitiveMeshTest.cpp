// Procedural primitives: the right extents, unit normals, and every triangle facing outwards (the
// renderer culls by winding, so a reversed triangle would vanish on screen).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/PrimitiveMesh.h"

using engine::MeshShape;
using engine::Vec3;
using platform::PrimitiveMesh;

namespace {

struct ShapeCase {
    const char* name;
    MeshShape shape;
    Vec3 size;
};

const ShapeCase kShapes[] = {
    {"box", MeshShape::Box, {1, 2, 3}},
    {"rounded box", MeshShape::RoundedBox, {1, 0.5f, 2}},
    {"cylinder", MeshShape::Cylinder, {0.6f, 2, 1}},
    {"sphere", MeshShape::Sphere, {1, 1.5f, 0.5f}},
    {"capsule", MeshShape::Capsule, {0.5f, 2, 0.7f}},
    {"plane", MeshShape::Plane, {4, 0, 2}},
};

}  // namespace

TEST(PrimitiveMeshTest, EveryShapeSpansItsSizeWithOutwardTriangles) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const PrimitiveMesh mesh = PrimitiveMesh::Build({c.name, c.shape, c.size});
        ASSERT_FALSE(mesh.indices().empty());
        ASSERT_EQ(mesh.indices().size() % 3, 0u);

        Vec3 extent(0);
        for (const auto& v : mesh.vertices()) {
            extent = glm::max(extent, glm::abs(v.position));
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], c.size[axis] * 0.5f, 1e-4f) << "axis " << axis;

        // All of these solids are convex around their centre, so an outward face points away from it.
        for (size_t i = 0; i < mesh.indices().size(); i += 3) {
            const Vec3 a = mesh.vertices()[mesh.indices()[i]].position;
            const Vec3 b = mesh.vertices()[mesh.indices()[i + 1]].position;
            const Vec3 d = mesh.vertices()[mesh.indices()[i + 2]].position;
            const Vec3 face = glm::cross(b - a, d - a);
            const Vec3 away = c.shape == MeshShape::Plane ? Vec3(0, 1, 0) : (a + b + d) / 3.0f;
            ASSERT_GT(glm::dot(face, away), 0) << "triangle " << i / 3;
        }
    }
}

TEST(PrimitiveMeshTest, NoShapeAndZeroSizeBuildNothingDrawable) {
    EXPECT_TRUE(PrimitiveMesh::Build({"none", MeshShape::None, {1, 1, 1}}).indices().empty());
    EXPECT_TRUE(PrimitiveMesh::Build({"flat box", MeshShape::Box, {0, 0, 0}}).indices().empty());
}
