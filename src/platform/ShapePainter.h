#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/ShaderProgram.h"
#include "platform/StreamBuffer.h"

namespace platform {

// Flat shapes drawn from distance functions in small shaders, smooth at any size: UI images,
// sprites, shadows and particles. The nine symbols are white with a dark rim, so they read on any
// colour; the switch shapes are a pill with its knob at the on or off end. Rectangle is the plain
// quad, for an image whose corners are off the screen.
enum class Shape {
    RoundedRect, Circle, Ring, Padlock, Coin, SoftBlob, Arrow, SwitchOn, SwitchOff,
    SymbolCircle, SymbolSquare, SymbolTriangle, SymbolStar, SymbolDiamond, SymbolCross, SymbolHeart, SymbolHexagon, SymbolRing,
    Rectangle
};

// One copy of a shape: the unit quad (corners at ±1) mapped to clip space by localToClip. halfSize
// gives the quad's half extents in the unit cornerRadius is measured in (pixels on screen, world
// units in 3D).
struct ShapeInstance {
    engine::Mat4 localToClip{1};
    engine::Vec2 halfSize{1};
    float cornerRadius = 0;
    engine::Color color = engine::Color::White();
};

class ShapePainter {
public:
    ShapePainter();
    ~ShapePainter();
    ShapePainter(const ShapePainter&) = delete;
    ShapePainter& operator=(const ShapePainter&) = delete;

    // The procedural image a sprite name stands for; unknown names are rounded squares.
    static Shape ForSprite(const std::string& spriteName);

    // The vertices of a frame's shape draws, all sent in one upload before the first of them:
    // rewriting a buffer between draws of one frame makes the driver copy it or wait for the draws
    // before, and each upload has its price.
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };
    // Starts a frame's vertices.
    void Clear() { vertices_.clear(); }
    // Copies to be drawn together, blended in their order: a software rasteriser pays a fixed price
    // per draw call and again per instanced copy, and a board casts dozens of shadows. Each copy's
    // corners are placed on screen here, and the copies drawn as plain triangles.
    Range Add(std::span<const ShapeInstance> instances);
    // Sends every copy added since Clear.
    void Upload();
    // One draw of copies added, after the Upload.
    void Draw(Shape shape, Range range) const;

private:
    // A corner of a copy, with the copy's size, radius and colour.
    struct Vertex {
        engine::Vec4 clipPosition;
        engine::Vec2 corner;  // of the unit quad
        engine::Vec2 halfSize;
        float cornerRadius;
        engine::Color color;
    };

    std::vector<std::unique_ptr<ShaderProgram>> programs_;  // by Shape
    std::vector<Vertex> vertices_;                          // kept between frames, so that it grows once
    GLuint vertexArray_ = 0;
    StreamBuffer vertexBuffer_;
};

}  // namespace platform
