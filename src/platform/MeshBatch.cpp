#include "platform/MeshBatch.h"

#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>

namespace platform {
namespace {

constexpr GLuint kModelLocation = 2;   // four columns: 2..5
constexpr GLuint kNormalLocation = 6;  // three columns: 6..8
constexpr GLuint kColorLocation = 9;

}  // namespace

MeshBatch::MeshBatch() { glGenBuffers(1, &instanceBuffer_); }

MeshBatch::~MeshBatch() { glDeleteBuffers(1, &instanceBuffer_); }

void MeshBatch::Add(const GpuMesh& mesh, const engine::Mat4& model, const engine::Color& color) {
    auto [it, added] = groupOf_.try_emplace(&mesh, groups_.size());
    if (added) groups_.push_back({.mesh = &mesh, .instances = {}});
    groups_[it->second].instances.push_back({model, glm::inverseTranspose(glm::mat3(model)), color});
}

void MeshBatch::Draw() {
    upload_.clear();
    for (const Group& group : groups_) upload_.insert(upload_.end(), group.instances.begin(), group.instances.end());
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);
    size_t first = 0;
    for (Group& group : groups_) {
        if (group.instances.empty()) continue;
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
