#include "platform/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

using engine::Vec3;

constexpr int kFinestRoundSteps = 4;  // quads across a rounded edge at most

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

// Each rounded edge is a quarter of a circle cut into aroundSegments.
void PrimitiveMesh::AddBox(const Vec3& size, float cornerRadius) {
    const Vec3 half = size * 0.5f;
    const int roundSteps = std::clamp(aroundSegments_ / 4, 1, kFinestRoundSteps);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) AddRoundedFace(axis, sign, half, cornerRadius, roundSteps);
}

// One face of a box whose edges are rounded with the given radius: a grid laid on the face, each
// point pulled onto the surface of the inner box grown by the radius.
void PrimitiveMesh::AddRoundedFace(int axis, float sign, const Vec3& half, float radius, int roundSteps) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    auto steps = [&](int along) {
        std::vector<float> values;
        const float h = half[along];
        if (radius <= 0) return std::vector<float>{-h, h};
        const auto steps = static_cast<float>(roundSteps);
        for (int i = 0; i <= roundSteps; ++i) values.push_back(-h + radius * static_cast<float>(i) / steps);
        for (int i = 0; i <= roundSteps; ++i) values.push_back(h - radius + radius * static_cast<float>(i) / steps);
        return values;
    };
    const std::vector<float> us = steps(u);
    const std::vector<float> vs = steps(v);
    Vec3 faceNormal(0);
    faceNormal[axis] = sign;
    const Vec3 inner = glm::max(half - Vec3(radius), Vec3(0));
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    for (float a : us)
        for (float b : vs) {
            Vec3 point(0);
            point[axis] = sign * half[axis];
            point[u] = a;
            point[v] = b;
            if (radius <= 0) {
                AddVertex(point, faceNormal);
                continue;
            }
            const Vec3 core = glm::clamp(point, -inner, inner);
            const Vec3 offset = point - core;
            const Vec3 normal = glm::length(offset) > 0 ? glm::normalize(offset) : faceNormal;
            AddVertex(core + normal * radius, normal);
        }
    const uint32_t columns = static_cast<uint32_t>(vs.size());
    for (uint32_t i = 0; i + 1 < us.size(); ++i)
        for (uint32_t j = 0; j + 1 < columns; ++j) {
            const uint32_t p = first + i * columns + j;
            AddQuad(p, p + columns, p + columns + 1, p + 1);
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
