/*
 * Builds a coarse grid of shaded triangles once, in the constructor, and redraws it unchanged from
 * a static vertex buffer. The shaders only pass the stored shade through, so the colours are fixed
 * at construction. The constructor, Draw and the destructor all make OpenGL calls and need the
 * context current.
 */
#include "platform/Backdrop.h"

#include <cstddef>
#include <glm/common.hpp>
#include <utility>
#include <vector>

namespace platform {
namespace {

// With z and w both 1 the depth comes out as 1, the far plane.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec3 shade;
out vec3 rgb;
void main() {
    rgb = shade;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 rgb;
out vec4 fragColor;
void main() { fragColor = vec4(rgb, 1.0); }
)";

// Fine enough that the curve of the gradient and the vignette shows no bands between grid points.
constexpr int kColumns = 6;
constexpr int kRows = 12;

// One vertex as the buffer holds it; the attribute pointers below take their stride and offsets
// from this layout.
struct BackdropVertex {
    engine::Vec2 corner;  // clip space, ±1
    engine::Vec3 shade;
};

}  // namespace

Backdrop::Backdrop(const engine::Color& bottom, const engine::Color& top)
    : shader_("backdrop", kVertexShader, kFragmentShader) {
    auto vertexAt = [&](int column, int row) {
        const engine::Vec2 p{-1 + 2.0f * static_cast<float>(column) / kColumns, -1 + 2.0f * static_cast<float>(row) / kRows};
        // Eases the blend at both edges: halfway up gives 0.5, but a quarter of the way up only
        // about 0.16.
        const float up = glm::smoothstep(-1.0f, 1.0f, p.y);
        const engine::Vec3 rgb = glm::mix(engine::Vec3(bottom.r, bottom.g, bottom.b), engine::Vec3(top.r, top.g, top.b), up);
        // The vignette: full shade at the centre, 0.92 of it at the middle of an edge, 0.84 in a
        // corner, where the dot product is 2.
        return BackdropVertex{p, rgb * (1 - 0.08f * glm::dot(p, p))};
    };
    std::vector<BackdropVertex> triangles;
    // Two triangles per cell: 72 cells of 6 vertices make 432.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            for (auto [dc, dr] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}})
                triangles.push_back(vertexAt(column + dc, row + dr));
    vertexCount_ = static_cast<GLsizei>(triangles.size());
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // Bound first, because the vertex array records the attribute setup that follows.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(BackdropVertex)), triangles.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BackdropVertex),
                          reinterpret_cast<const void*>(offsetof(BackdropVertex, corner)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BackdropVertex),
                          reinterpret_cast<const void*>(offsetof(BackdropVertex, shade)));
    glBindVertexArray(0);
}

Backdrop::~Backdrop() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void Backdrop::Draw() const {
    shader_.Use();
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
}

}  // namespace platform
