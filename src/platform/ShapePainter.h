#pragma once
#include <string>

#include "engine/Math.h"
#include "platform/ShaderProgram.h"

namespace platform {

// Flat shapes drawn from distance functions in one small shader, smooth at any size: UI images,
// sprites, shadows, particles and the backdrop.
enum class Shape { RoundedRect, Circle, Ring, Padlock, Coin, SoftBlob };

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
    // The whole screen, bottom colour to top colour with a soft vignette.
    void DrawBackdrop(const engine::Color& bottom, const engine::Color& top);

private:
    ShaderProgram shader_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

}  // namespace platform
