#include "platform/ShapePainter.h"

namespace platform {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform mat4 localToClip;
out vec2 local;
void main() {
    local = corner;
    gl_Position = localToClip * vec4(corner, 0.0, 1.0);
}
)";

// One program per shape, cut from this source by SHAPE (the Shape's number): a
// software rasteriser runs every branch of a shader on every pixel, so each program holds only its
// own shape's arithmetic.
const char* kFragmentShader = R"(
in vec2 local;
uniform vec2 halfSize;
uniform float radius;
uniform vec4 color;
out vec4 fragColor;

float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// Coverage of the inside (d < 0) with an edge one pixel wide.
float fill(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-6), 0.0, 1.0); }

void main() {
    vec2 p = local * halfSize;
    float r = min(halfSize.x, halfSize.y);
    vec3 rgb = vec3(1.0);
    float a = 1.0;
#if SHAPE == 0
    a = fill(roundBox(p, halfSize, min(radius, r)));
#elif SHAPE == 1
    a = fill(length(p) - r);
#elif SHAPE == 2
    a = fill(abs(length(p) - 0.8 * r) - 0.2 * r);
#elif SHAPE == 3
    vec2 q = p / r;
    float body = roundBox(q - vec2(0.0, -0.35), vec2(0.75, 0.55), 0.15);
    float shackle = max(abs(length(q - vec2(0.0, 0.2)) - 0.45) - 0.12, 0.2 - q.y);
    float hole = min(length(q - vec2(0.0, -0.25)) - 0.13, roundBox(q - vec2(0.0, -0.5), vec2(0.06, 0.2), 0.03));
    a = fill(min(body, shackle) * r);
    rgb = mix(vec3(0.72, 0.76, 0.82), vec3(1.0, 0.78, 0.22), fill(body * r));
    rgb = mix(rgb, vec3(0.45, 0.3, 0.1), fill(hole * r));
#elif SHAPE == 4
    float d = length(p);
    a = fill(d - r);
    rgb = vec3(1.0, 0.8, 0.18);
    rgb = mix(rgb, vec3(0.88, 0.6, 0.08), fill(abs(d - 0.74 * r) - 0.06 * r));
    rgb = mix(rgb, vec3(1.0, 0.93, 0.6), 0.5 * fill(length(p / r - vec2(-0.35, 0.35)) * r - 0.18 * r));
#elif SHAPE == 5
    a = 1.0 - smoothstep(0.35, 1.0, length(local));
#endif  // a Rectangle is the plain colour
    fragColor = vec4(rgb * color.rgb, a * color.a);
}
)";

constexpr int kShapes = static_cast<int>(Shape::Rectangle) + 1;

std::string FragmentSource(int shape) {
    return "#version 330 core\n#define SHAPE " + std::to_string(shape) + "\n" + kFragmentShader;
}

constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

ShapePainter::ShapePainter() {
    for (int shape = 0; shape < kShapes; ++shape)
        programs_.push_back(std::make_unique<ShaderProgram>("shape", kVertexShader, FragmentSource(shape)));
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

ShapePainter::~ShapePainter() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

Shape ShapePainter::ForSprite(const std::string& spriteName) {
    if (spriteName == "circle") return Shape::Circle;
    if (spriteName == "ring") return Shape::Ring;
    if (spriteName == "padlock") return Shape::Padlock;
    if (spriteName == "coin") return Shape::Coin;
    return Shape::RoundedRect;
}

void ShapePainter::Draw(Shape shape, const engine::Mat4& localToClip, engine::Vec2 halfSize, float cornerRadius,
                        const engine::Color& color) {
    if (color.a <= 0) return;
    const ShaderProgram& program = *programs_[static_cast<size_t>(shape)];
    program.Use();
    program.Set("localToClip", localToClip);
    program.Set("halfSize", halfSize);
    program.Set("radius", cornerRadius);
    program.Set("color", color);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace platform
