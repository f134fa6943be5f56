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

    // Every copy in one draw, blended in their order: a software rasteriser pays a fixed price per
    // draw call and again per instanced copy, and a board casts dozens of shadows. Each copy's
    // corners are placed on screen here, and the copies drawn as plain triangles.
    void Draw(Shape shape, std::span<const ShapeInstance> instances);
    void Draw(Shape shape, const ShapeInstance& instance) { Draw(shape, std::span(&instance, 1)); }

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
    std::vector<Vertex> vertices_;                          // kept between draws, so that it grows once
    GLuint vertexArray_ = 0;
    StreamBuffer vertexBuffer_;
};

}  // namespace platform
