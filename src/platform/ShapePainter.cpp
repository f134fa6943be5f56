/*
 * Draws flat shapes as quads, their outlines computed per pixel from distances, so that no
 * textures are needed. Add turns copies into clip-space vertices on the processor and answers
 * their range, Upload sends everything added in one go, and Draw draws one range with the program
 * of one shape; the calls must come in that order. Because each vertex carries its copy's size,
 * radius and colour, copies with different matrices and colours can share a draw.
 */
#include "platform/ShapePainter.h"

#include <cstddef>

namespace platform {
namespace {

// corner runs from -1 to 1 across the quad, and local * halfSize gives the pixel's place in the
// copy's own units: halfSize (40, 20) puts the corner (1, -1) at (40, -20). The other outputs are
// flat, since all six vertices of a copy hold the same values.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 clipPosition;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec3 sizeAndRadius;
layout(location = 3) in vec4 color;
out vec2 local;
flat out vec2 halfSize;
flat out float radius;
flat out vec4 tint;
void main() {
    local = corner;
    halfSize = sizeAndRadius.xy;
    radius = sizeAndRadius.z;
    tint = color;
    gl_Position = clipPosition;
}
)";

// One program per shape, cut from this source by SHAPE (the Shape's number): a
// software rasteriser runs every branch of a shader on every pixel, so each program holds only its
// own shape's arithmetic.
const char* kFragmentShader = R"(
in vec2 local;
flat in vec2 halfSize;
flat in float radius;
flat in vec4 tint;
out vec4 fragColor;

float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// Coverage of the inside (d < 0) with an edge one pixel wide.
float fill(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-6), 0.0, 1.0); }
float dot2(vec2 v) { return dot(v, v); }
// Distance functions of the symbols, in units of the quad's half size (after Inigo Quilez).
float triangle(vec2 p, float r) {
    const float k = sqrt(3.0);
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}
float star(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float heart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float hexagon(vec2 p, float r) {
    const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
    p = abs(p);
    p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
    p -= vec2(clamp(p.x, -k.z * r, k.z * r), r);
    return length(p) * sign(p.y);
}
float symbol(vec2 q) {
#if SHAPE == 9
    return length(q) - 0.82;
#elif SHAPE == 10
    return roundBox(q, vec2(0.72), 0.12);
#elif SHAPE == 11
    return triangle(q - vec2(0.0, -0.2), 0.92);
#elif SHAPE == 12
    return star(q - vec2(0.0, -0.08), 1.0, 0.42);
#elif SHAPE == 13
    return (abs(q.x) + abs(q.y) - 0.95) * 0.7071;
#elif SHAPE == 14
    return min(roundBox(q, vec2(0.88, 0.3), 0.06), roundBox(q, vec2(0.3, 0.88), 0.06));
#elif SHAPE == 15
    return heart(q * 0.6 + vec2(0.0, 0.55)) / 0.6;
#elif SHAPE == 16
    return hexagon(q, 0.8);
#else
    return abs(length(q) - 0.6) - 0.28;
#endif
}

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
#elif SHAPE == 6
    vec2 q = p / r;
    a = fill(triangle(vec2(-q.y, q.x + 0.15), 0.8) * r);
#elif SHAPE == 7 || SHAPE == 8
    float knobX = SHAPE == 7 ? 1.0 : -1.0;
    a = fill(roundBox(p, halfSize, halfSize.y));
    vec2 knob = p - vec2(knobX * (halfSize.x - halfSize.y), 0.0);
    rgb = SHAPE == 7 ? vec3(0.26, 0.74, 0.36) : vec3(0.62, 0.65, 0.72);
    rgb = mix(rgb, vec3(1.0), fill(length(knob) - 0.78 * halfSize.y));
#elif SHAPE >= 9 && SHAPE <= 17
    vec2 q = p / r;
    float d = symbol(q);
    a = fill(d * r);
    rgb = mix(vec3(0.12, 0.12, 0.16), vec3(1.0), fill((d + 0.2) * r));
#endif  // a Rectangle is the plain colour
    fragColor = vec4(rgb * tint.rgb, a * tint.a);
}
)";

// Counts on Rectangle being the last Shape. The numbers in the shader's SHAPE branches must follow
// the enum as well, or a sprite would get another's outline.
constexpr int kShapes = static_cast<int>(Shape::Rectangle) + 1;

// The version line has to come first, so SHAPE is defined right after it; it must also match,
// letter for letter, the line ShaderProgram swaps for OpenGL ES. In the shader, fill maps a
// distance to coverage: 0 on the edge gives 0.5, half a pixel inside gives 1, half a pixel outside
// 0. A switch with halfSize (40, 20) has its knob centred 20 from the middle, with radius 15.6.
std::string FragmentSource(int shape) {
    return "#version 330 core\n#define SHAPE " + std::to_string(shape) + "\n" + kFragmentShader;
}

// A copy's two triangles, the unit quad's corners as its triangle strip would give them.
constexpr engine::Vec2 kTriangleCorners[] = {{-1, -1}, {1, -1}, {-1, 1}, {-1, 1}, {1, -1}, {1, 1}};

}  // namespace

ShapePainter::ShapePainter() {
    // Cheap although there is one per shape: a program compiles only when Draw first uses it.
    for (int shape = 0; shape < kShapes; ++shape)
        programs_.push_back(std::make_unique<ShaderProgram>("shape", kVertexShader, FragmentSource(shape)));
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    // Attribute pointers take the buffer bound at the time, so it is bound before them.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    FloatAttribute(0, 4, sizeof(Vertex), offsetof(Vertex, clipPosition));
    FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, corner));
    // One three-float attribute reads halfSize and cornerRadius together as sizeAndRadius, so the
    // two must stay adjacent in Vertex.
    static_assert(offsetof(Vertex, cornerRadius) == offsetof(Vertex, halfSize) + sizeof(engine::Vec2));
    FloatAttribute(2, 3, sizeof(Vertex), offsetof(Vertex, halfSize));
    FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
    glBindVertexArray(0);
}

ShapePainter::~ShapePainter() { glDeleteVertexArrays(1, &vertexArray_); }

// Names are matched exactly; an unknown or empty one gives a RoundedRect.
Shape ShapePainter::ForSprite(const std::string& spriteName) {
    if (spriteName == "circle") return Shape::Circle;
    if (spriteName == "ring") return Shape::Ring;
    if (spriteName == "padlock") return Shape::Padlock;
    if (spriteName == "coin") return Shape::Coin;
    if (spriteName == "arrow") return Shape::Arrow;
    if (spriteName == "switch_on") return Shape::SwitchOn;
    if (spriteName == "switch_off") return Shape::SwitchOff;
    static const char* const kSymbols[] = {"symbol_circle", "symbol_square", "symbol_triangle", "symbol_star", "symbol_diamond",
                                           "symbol_cross",  "symbol_heart",  "symbol_hexagon",  "symbol_ring"};
    // kSymbols must keep the enum's order: symbol_star, at index 3, becomes SymbolCircle + 3, the
    // star's branch in the shader.
    for (int i = 0; i < 9; ++i)
        if (spriteName == kSymbols[i]) return static_cast<Shape>(static_cast<int>(Shape::SymbolCircle) + i);
    return Shape::RoundedRect;
}

// The range counts vertices, six to a copy: with 12 already held, two copies give {12, 12}. An
// empty span gives a count of 0, which Draw skips.
ShapePainter::Range ShapePainter::Add(std::span<const ShapeInstance> instances) {
    const auto first = static_cast<GLint>(vertices_.size());
    for (const ShapeInstance& instance : instances)
        for (const engine::Vec2& corner : kTriangleCorners)
            vertices_.push_back({instance.localToClip * engine::Vec4(corner, 0, 1), corner, instance.halfSize,
                                 instance.cornerRadius, instance.color});
    return {first, static_cast<GLsizei>(vertices_.size()) - first};
}

// Vertices added after this call do not reach the GPU until the next Upload.
void ShapePainter::Upload() {
    if (!vertices_.empty()) vertexBuffer_.Fill(vertices_.data(), vertices_.size() * sizeof(Vertex));
}

// The whole range is drawn as this one shape: the vertices do not record which shape they were
// added for. The program and vertex array stay bound afterwards. Blending is left to the caller,
// and the fragment colour is not multiplied by its alpha.
void ShapePainter::Draw(Shape shape, Range range) const {
    if (range.count == 0) return;
    programs_[static_cast<size_t>(shape)]->Use();
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
}

}  // namespace platform
