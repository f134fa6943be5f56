#pragma once
#include "platform/Gl.h"

#include "engine/Math.h"
#include "platform/ShaderProgram.h"

namespace platform {

// The sky behind the board: the whole screen from a warm bottom colour to a sky-blue top with a
// soft vignette, drawn on the far plane so that, after the opaque meshes, only the pixels they left
// are shaded. The shade is worked out per vertex of a coarse grid and only blended across each
// cell, which a software rasteriser fills almost as fast as a clear.
class Backdrop {
public:
    Backdrop(const engine::Color& bottom, const engine::Color& top);
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // Needs depth test "less or equal" to stay behind what is drawn; writes no blending of its own.
    void Draw() const;

private:
    ShaderProgram shader_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLsizei vertexCount_ = 0;
};

}  // namespace platform
