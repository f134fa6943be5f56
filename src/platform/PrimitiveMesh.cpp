#include "platform/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

using engine::Vec3;

constexpr int kFinestRoundSteps = 8;  // quads across a rounded edge at most

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(const engine::Mesh& mesh, int aroundSegments) {
    PrimitiveMesh out;
    out.aroundSegments_ = std::max(4, aroundSegments / 4 * 4);
    const Vec3 size = glm::max(mesh.size, Vec3(0));
    switch (mesh.shape) {
        case engine::MeshShape::None: break;
        case engine::MeshShape::Box: out.AddBox(size, 0); break;
        case engine::MeshShape::RoundedBox: out.AddBox(size, 0.2f * std::min({size.x, size.y, size.z})); break;
        case engine::MeshShape::Cylinder: out.AddCylinder(size); break;
        case engine::MeshShape::Sphere: out.AddStretchedSphere(size * 0.5f, 0); break;
        case engine::MeshShape::Capsule: {
            const float radius = std::min({size.x, size.z, size.y}) * 0.5f;
            const Vec3 radii{size.x * 0.5f, radius, size.z * 0.5f};
            out.AddStretchedSphere(radii, size.y * 0.5f - radius);
            break;
        }
        case engine::MeshShape::Plane: out.AddPlane(size); break;
    }
    return out;
}

uint32_t PrimitiveMesh::AddVertex(const Vec3& position, const Vec3& normal) {
    vertices_.push_back({position, normal});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// Orients each triangle by its vertices' normals, so the generators need not track winding.
void PrimitiveMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 face = glm::cross(vertices_[b].position - vertices_[a].position,
                                 vertices_[c].position - vertices_[a].position);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole, or a zero-sized side)
    const Vec3 outward = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void PrimitiveMesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// The surface of the inner box grown by cornerRadius: each flat face one quad, each edge a strip of
// quarter circles cut into aroundSegments / 4 steps, each corner a patch of a sphere's octant.
// Every point is P(signs, weights) below, so that patches meet exactly, with no cracks between.
void PrimitiveMesh::AddBox(const Vec3& size, float cornerRadius) {
    const Vec3 half = size * 0.5f;
    const float radius = std::min(cornerRadius, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3(radius);
    const int steps = radius > 0 ? std::clamp(aroundSegments_ / 4, 1, kFinestRoundSteps) : 1;
    const float quarter = 0.5f * glm::pi<float>() / static_cast<float>(steps);
    // A point of the surface in the octant of signs, its normal by integer weights that sum to
    // steps: (steps, 0, 0) is a flat face of x, (i, steps - i, 0) a point along an edge, the rest
    // the corner's octant.
    auto point = [&](const Vec3& signs, int wx, int wy, int wz) {
        Vec3 normal{std::sin(quarter * static_cast<float>(wx)), std::sin(quarter * static_cast<float>(wy)),
                    std::sin(quarter * static_cast<float>(wz))};
        if (wx > 0 && wy > 0 && wz > 0) normal = glm::normalize(normal);  // on edges and faces already unit
        normal *= signs;
        return AddVertex(signs * inner + radius * normal, normal);
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            // The flat face.
            uint32_t corners[4];
            int k = 0;
            for (float su : {-1.0f, 1.0f})
                for (float sv : {-1.0f, 1.0f}) {
                    Vec3 signs(0);
                    signs[axis] = sign;
                    signs[u] = su;
                    signs[v] = sv;
                    std::array<int, 3> w{};
                    w[static_cast<size_t>(axis)] = steps;
                    corners[k++] = point(signs, w[0], w[1], w[2]);
                }
            AddQuad(corners[0], corners[1], corners[3], corners[2]);
            if (radius <= 0) continue;
            // The edges between this face and the faces across u, running along v: every edge once.
            for (float su : {-1.0f, 1.0f}) {
                uint32_t previous[2] = {0, 0};
                for (int i = 0; i <= steps; ++i) {
                    uint32_t now[2];
                    for (int end = 0; end < 2; ++end) {
                        Vec3 signs(0);
                        signs[axis] = sign;
                        signs[u] = su;
                        signs[v] = end == 0 ? -1.0f : 1.0f;
                        std::array<int, 3> w{};
                        w[static_cast<size_t>(axis)] = steps - i;
                        w[static_cast<size_t>(u)] = i;
                        now[end] = point(signs, w[0], w[1], w[2]);
                    }
                    if (i > 0) AddQuad(previous[0], previous[1], now[1], now[0]);
                    previous[0] = now[0];
                    previous[1] = now[1];
                }
            }
        }
    }
    if (radius <= 0) return;
    // The corners: a triangle grid over the octant, rows of weights (i, j, steps - i - j).
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 signs{sx, sy, sz};
                std::vector<uint32_t> grid;  // row i holds steps + 1 - i points
                std::vector<size_t> rowStart;
                for (int i = 0; i <= steps; ++i) {
                    rowStart.push_back(grid.size());
                    for (int j = 0; i + j <= steps; ++j) grid.push_back(point(signs, i, j, steps - i - j));
                }
                auto at = [&](int i, int j) { return grid[rowStart[static_cast<size_t>(i)] + static_cast<size_t>(j)]; };
                for (int i = 0; i < steps; ++i)
                    for (int j = 0; i + j < steps; ++j) {
                        AddTriangle(at(i, j), at(i + 1, j), at(i, j + 1));
                        if (i + j + 1 < steps) AddTriangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                    }
            }
}

void PrimitiveMesh::AddStretchedSphere(const Vec3& radii, float stretch) {
    const float pi = glm::pi<float>();
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    // The equator ring appears twice when stretched, once for each half.
    std::vector<std::pair<float, float>> rings;  // (polar angle, vertical shift)
    const int sphereRings = aroundSegments_ / 2;  // pole to pole; even, so a capsule splits at the equator
    for (int i = 0; i <= sphereRings; ++i) {
        const float polar = pi * static_cast<float>(i) / static_cast<float>(sphereRings);
        if (i <= sphereRings / 2) rings.emplace_back(polar, stretch);
        if (i >= sphereRings / 2 && (i > sphereRings / 2 || stretch > 0)) rings.emplace_back(polar, -stretch);
    }
    for (auto [polar, shift] : rings)
        for (int j = 0; j <= aroundSegments_; ++j) {
            const float azimuth = 2 * pi * static_cast<float>(j) / static_cast<float>(aroundSegments_);
            const Vec3 unit{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            const Vec3 normal = glm::normalize(unit / glm::max(radii, Vec3(1e-6f)));
            AddVertex(unit * radii + Vec3(0, shift, 0), normal);
        }
    const uint32_t columns = static_cast<uint32_t>(aroundSegments_) + 1;
    for (uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(aroundSegments_); ++j) {
            const uint32_t p = first + i * columns + j;
            AddQuad(p, p + columns, p + columns + 1, p + 1);
        }
}

void PrimitiveMesh::AddCylinder(const Vec3& size) {
    const float pi = glm::pi<float>();
    const Vec3 half = size * 0.5f;
    const uint32_t side = static_cast<uint32_t>(vertices_.size());
    for (int j = 0; j <= aroundSegments_; ++j) {
        const float azimuth = 2 * pi * static_cast<float>(j) / static_cast<float>(aroundSegments_);
        const Vec3 unit{std::cos(azimuth), 0, std::sin(azimuth)};
        const Vec3 normal = glm::normalize(unit / glm::max(Vec3(half.x, 1, half.z), Vec3(1e-6f)));
        AddVertex(Vec3(unit.x * half.x, -half.y, unit.z * half.z), normal);
        AddVertex(Vec3(unit.x * half.x, half.y, unit.z * half.z), normal);
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(aroundSegments_); ++j)
        AddQuad(side + 2 * j, side + 2 * j + 1, side + 2 * j + 3, side + 2 * j + 2);
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 normal{0, sign, 0};
        const uint32_t centre = AddVertex(Vec3(0, sign * half.y, 0), normal);
        for (int j = 0; j <= aroundSegments_; ++j) {
            const float azimuth = 2 * pi * static_cast<float>(j) / static_cast<float>(aroundSegments_);
            AddVertex(Vec3(std::cos(azimuth) * half.x, sign * half.y, std::sin(azimuth) * half.z), normal);
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(aroundSegments_); ++j)
            AddTriangle(centre, centre + 1 + j, centre + 2 + j);
    }
}

void PrimitiveMesh::AddPlane(const Vec3& size) {
    const Vec3 up{0, 1, 0};
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    AddQuad(AddVertex({-x, 0, -z}, up), AddVertex({x, 0, -z}, up), AddVertex({x, 0, z}, up), AddVertex({-x, 0, z}, up));
}

}  // namespace platform
