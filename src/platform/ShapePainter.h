#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/ShaderProgram.h"

namespace platform {

// Flat shapes drawn from distance functions in small shaders, smooth at any size: UI images,
// sprites, shadows and particles. Rectangle is the plain quad, for an image whose corners are off
// the screen.
enum class Shape { RoundedRect, Circle, Ring, Padlock, Coin, SoftBlob, Rectangle };

class ShapePainter {
public:
    ShapePainter();
    ~ShapePainter();
    ShapePainter(const ShapePainter&) = delete;
    ShapePainter& operator=(const ShapePainter&) = delete;

    // The procedural image a sprite name stands for; unknown names are rounded squares.
    static Shape ForSprite(const std::string& spriteName);

    // The unit quad (corners at ±1) mapped to clip space by localToClip. halfSize gives the quad's
    // half extents in the unit cornerRadius is measured in (pixels on screen, world units in 3D).
    void Draw(Shape shape, const engine::Mat4& localToClip, engine::Vec2 halfSize, float cornerRadius,
              const engine::Color& color);

private:
    std::vector<std::unique_ptr<ShaderProgram>> programs_;  // by Shape
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

}  // namespace platform
