// Procedural primitives: the right extents, unit normals, and every triangle facing outwards (the
// renderer culls by winding, so a reversed triangle would vanish on screen).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>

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

// Every edge of a closed solid is shared by exactly two triangles: a crack between a rounded box's
// faces, edges and corners would let the sky show through. Its flat faces stay single quads, so the
// coarsest cut costs 44 triangles.
TEST(PrimitiveMeshTest, RoundedBoxesAreClosedAtEveryDetail) {
    for (int segments : {4, 8, 16, 32}) {
        SCOPED_TRACE(segments);
        const PrimitiveMesh mesh = PrimitiveMesh::Build({"plate", MeshShape::RoundedBox, {0.9f, 0.1f, 0.9f}}, segments);
        std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edgeUses;
        auto key = [&](uint32_t index) {
            const Vec3 p = mesh.vertices()[index].position;
            return std::array<float, 3>{p.x, p.y, p.z};
        };
        for (size_t i = 0; i < mesh.indices().size(); i += 3)
            for (size_t k = 0; k < 3; ++k) {
                auto a = key(mesh.indices()[i + k]), b = key(mesh.indices()[i + (k + 1) % 3]);
                if (b < a) std::swap(a, b);
                ++edgeUses[{a, b}];
            }
        for (const auto& [edge, uses] : edgeUses) ASSERT_EQ(uses, 2);
        const int steps = segments / 4;
        EXPECT_EQ(mesh.indices().size() / 3, static_cast<size_t>(12 + 24 * steps + 8 * steps * steps));
    }
}
