#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ui.h"
#include "platform/FontAtlas.h"
#include "platform/ShaderProgram.h"
#include "platform/StreamBuffer.h"

namespace platform {

// A rectangle in pixels, y up.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Lays out and draws UTF-8 text (lines split at '\n') with the game's two faces, regular and bold,
// each baked per pixel size on first use.
class TextPainter {
public:
    explicit TextPainter(std::string fontsFolder);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Text of pixelSize aligned inside box (pixels of the layout); pixelToClip maps those pixels
    // to clip space, so the same layout serves the screen and labels standing in the world. With wrap,
    // a line wider than the box breaks at spaces.
    void Draw(const std::string& text, bool bold, int pixelSize, engine::TextAnchor alignment, const PixelRect& box,
              const engine::Mat4& pixelToClip, const engine::Color& color, bool wrap = false);

private:
    FontAtlas& Atlas(bool bold, int pixelSize);

    std::string fontsFolder_;
    std::string faceFiles_[2];  // regular, bold: read when first drawn with
    std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> atlases_;
    ShaderProgram shader_;
    GLuint vertexArray_ = 0;
    StreamBuffer vertexBuffer_;
    std::vector<char32_t> codepoints_;  // reused between draws
    std::vector<float> vertices_;
};

}  // namespace platform
