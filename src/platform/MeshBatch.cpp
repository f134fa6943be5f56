#include "platform/MeshBatch.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>

namespace platform {
namespace {

constexpr GLuint kModelLocation = 2;   // four columns: 2..5
constexpr GLuint kNormalLocation = 6;  // three columns: 6..8
constexpr GLuint kColorLocation = 9;

}  // namespace

void MeshBatch::Add(const GpuMesh& mesh, const engine::Mat4& model, const engine::Color& color, float depth) {
    auto [it, added] = groupOf_.try_emplace(&mesh, groups_.size());
    if (added) groups_.push_back({.mesh = &mesh, .instances = {}, .nearest = depth});
    Group& group = groups_[it->second];
    if (group.instances.empty() || depth < group.nearest) group.nearest = depth;
    group.instances.push_back({model, glm::inverseTranspose(glm::mat3(model)), color, depth});
}

void MeshBatch::Clear() {
    for (Group& group : groups_) group.instances.clear();
}

void MeshBatch::Draw() {
    drawOrder_.clear();
    for (size_t i = 0; i < groups_.size(); ++i)
        if (!groups_[i].instances.empty()) drawOrder_.push_back(i);
    if (drawOrder_.empty()) return;
    std::sort(drawOrder_.begin(), drawOrder_.end(),
              [&](size_t a, size_t b) { return groups_[a].nearest < groups_[b].nearest; });
    upload_.clear();
    for (size_t index : drawOrder_) {
        std::vector<Instance>& instances = groups_[index].instances;
        std::sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) { return a.depth < b.depth; });
        upload_.insert(upload_.end(), instances.begin(), instances.end());
    }
    instanceBuffer_.Fill(upload_.data(), upload_.size() * sizeof(Instance));
    size_t first = 0;
    for (size_t index : drawOrder_) {
        Group& group = groups_[index];
        group.mesh->Bind();
        auto attribute = [&](GLuint location, GLint floats, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(first * sizeof(Instance) + offset));
            glVertexAttribDivisor(location, 1);
        };
        for (GLuint column = 0; column < 4; ++column)
            attribute(kModelLocation + column, 4, offsetof(Instance, model) + column * sizeof(engine::Vec4));
        for (GLuint column = 0; column < 3; ++column)
            attribute(kNormalLocation + column, 3, offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3));
        attribute(kColorLocation, 4, offsetof(Instance, color));
        group.mesh->DrawInstances(static_cast<GLsizei>(group.instances.size()));
        first += group.instances.size();
        group.instances.clear();
    }
}

}  // namespace platform
