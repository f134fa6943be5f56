/*
 * Collects mesh copies during a pass and turns them into one vertex list and one index list for
 * the GPU. Add files each copy under its mesh's group; Draw sorts groups and copies by depth, has
 * Place recompute the copies whose inputs changed, joins the results and issues the draw calls.
 * Groups and their placed copies outlive a Draw so that unchanged copies can be reused, which
 * means a mesh's address must not come to stand for other geometry.
 */
#include "platform/MeshBatch.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>

namespace platform {

// The element buffer binding is part of the vertex array's state, so it is made while this array
// is bound; Draw then binds the array before filling and drawing.
MeshBatch::MeshBatch() {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.name());
    FloatAttribute(0, 3, sizeof(PlacedVertex), offsetof(PlacedVertex, position));
    FloatAttribute(1, 3, sizeof(PlacedVertex), offsetof(PlacedVertex, normal));
    FloatAttribute(2, 4, sizeof(PlacedVertex), offsetof(PlacedVertex, color));
    glBindVertexArray(0);
}

MeshBatch::~MeshBatch() { glDeleteVertexArrays(1, &vertexArray_); }

void MeshBatch::Add(const PrimitiveMesh& mesh, const engine::Mat4& model, const engine::Color& color, float depth) {
    auto [it, added] = groupOf_.try_emplace(&mesh, groups_.size());
    if (added) groups_.push_back({.mesh = &mesh, .instances = {}, .nearest = depth});
    Group& group = groups_[it->second];
    // nearest survives from the previous pass, so the first copy of a new pass overwrites it: with
    // 2 left over, a copy at 5 sets it to 5.
    if (group.instances.empty() || depth < group.nearest) group.nearest = depth;
    group.instances.push_back({model, color, depth});
}

void MeshBatch::Clear() {
    for (Group& group : groups_) group.instances.clear();
}

namespace {

// Whether the triangle is wound anticlockwise on screen, by more than rounding could turn: a back
// face. A corner behind the eye leaves the triangle to the driver's clipping.
bool ShowsItsBack(const engine::Vec4& a, const engine::Vec4& b, const engine::Vec4& c) {
    constexpr float kMinimumWeight = 1e-4f;
    if (a.w < kMinimumWeight || b.w < kMinimumWeight || c.w < kMinimumWeight) return false;
    const engine::Vec2 p = engine::Vec2(a) / a.w, q = engine::Vec2(b) / b.w, r = engine::Vec2(c) / c.w;
    // Positive for anticlockwise corners: (0,0), (1,0), (0,1) give 1, so that triangle is dropped.
    const float twiceArea = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
    return twiceArea > 1e-7f;
}

}  // namespace

void MeshBatch::Place(Group& group, size_t slot, const Instance& instance, const engine::Mat4& viewProjection) {
    const std::vector<MeshVertex>& meshVertices = group.mesh->vertices();
    const std::vector<uint32_t>& corners = group.mesh->indices();
    PlacedVertex* placed = group.placedVertices.data() + slot * meshVertices.size();
    uint32_t* front = group.frontCorners.data() + slot * corners.size();
    // The inverse transpose keeps normals perpendicular to the surface when the model scales
    // unevenly.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(instance.model));
    clipPositions_.clear();
    for (size_t v = 0; v < meshVertices.size(); ++v) {
        const engine::Vec3 position(instance.model * engine::Vec4(meshVertices[v].position, 1));
        placed[v] = {position, normalMatrix * meshVertices[v].normal, instance.color};
        clipPositions_.push_back(viewProjection * engine::Vec4(position, 1));
    }
    size_t frontCount = 0;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        if (ShowsItsBack(clipPositions_[corners[i]], clipPositions_[corners[i + 1]], clipPositions_[corners[i + 2]]))
            continue;
        // Indices stay relative to the copy's own vertices, so they remain usable wherever Draw
        // puts the copy in the joined list.
        for (size_t k = 0; k < 3; ++k) front[frontCount++] = corners[i + k];
    }
    group.copies[slot] = {instance.model, viewProjection, instance.color, true, frontCount};
}

void MeshBatch::Draw(const engine::Mat4& viewProjection) {
    drawOrder_.clear();
    for (size_t i = 0; i < groups_.size(); ++i)
        if (!groups_[i].instances.empty()) drawOrder_.push_back(i);
    if (drawOrder_.empty()) return;
    std::sort(drawOrder_.begin(), drawOrder_.end(),
              [&](size_t a, size_t b) { return groups_[a].nearest < groups_[b].nearest; });
    vertices_.clear();
    indices_.clear();
    for (size_t index : drawOrder_) {
        Group& group = groups_[index];
        std::sort(group.instances.begin(), group.instances.end(),
                  [](const Instance& a, const Instance& b) { return a.depth < b.depth; });
        const size_t vertexCount = group.mesh->vertices().size();
        const size_t cornerCount = group.mesh->indices().size();
        // Storage only grows, and a slot's offset depends on the mesh's counts alone, so earlier
        // slots keep their placed data.
        if (group.copies.size() < group.instances.size()) {
            group.copies.resize(group.instances.size());
            group.placedVertices.resize(group.instances.size() * vertexCount);
            group.frontCorners.resize(group.instances.size() * cornerCount);
        }
        for (size_t slot = 0; slot < group.instances.size(); ++slot) {
            const Instance& instance = group.instances[slot];
            const PlacedCopy& copy = group.copies[slot];
            // A slot is a rank after sorting, not an identity, so copies that swap ranks are
            // placed again if they differ. A changed viewProjection places every copy again; depth
            // alters no vertex and is not compared.
            if (!copy.placed || copy.model != instance.model || copy.color != instance.color ||
                copy.viewProjection != viewProjection)
                Place(group, slot, instance, viewProjection);
            // Shifts the copy's indices past the vertices already joined: after one 24-vertex
            // copy, corner 3 becomes 27.
            const auto first = static_cast<uint32_t>(vertices_.size());
            const auto placed = group.placedVertices.begin() + static_cast<std::ptrdiff_t>(slot * vertexCount);
            vertices_.insert(vertices_.end(), placed, placed + static_cast<std::ptrdiff_t>(vertexCount));
            const uint32_t* front = group.frontCorners.data() + slot * cornerCount;
            for (size_t k = 0; k < group.copies[slot].frontCorners; ++k) indices_.push_back(first + front[k]);
        }
        group.instances.clear();
    }
    glBindVertexArray(vertexArray_);
    vertexBuffer_.Fill(vertices_.data(), vertices_.size() * sizeof(PlacedVertex));
    indexBuffer_.Fill(indices_.data(), indices_.size() * sizeof(uint32_t));
    // A software rasteriser starts on what it was sent only when flushed: its threads fill the near
    // parts while the driver shades the corners of the rest and sorts its triangles into tiles.
    const size_t partCorners = 3 * kTrianglesPerPart;
    // A part holds 6144 corners, a multiple of 3, so no triangle is split: 5000 triangles go as
    // 6144, 6144 and 2712 corners. With no front faces nothing is drawn.
    for (size_t first = 0; first < indices_.size(); first += partCorners) {
        if (first > 0) glFlush();
        const size_t count = std::min(partCorners, indices_.size() - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    }
}

}  // namespace platform
