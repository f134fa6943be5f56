#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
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

// A painted pixel: its colour's three bytes in the order the frame buffer takes them (blue first
// on the desktop, red in the browser), then alpha.
struct PaintedPixel {
    uint8_t colour[3] = {};
    uint8_t alpha = 0;
};

// A text of the UI, laid out in the window's pixels.
struct ScreenText {
    const std::string* text = nullptr;
    bool bold = false;
    int pixelSize = 0;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    PixelRect box{};
    engine::Color color{};
    bool wrap = false;
};

// Lays out and draws UTF-8 text (lines split at '\n') with the game's two faces, regular and bold,
// each baked per pixel size on first use.
class TextPainter {
public:
    explicit TextPainter(std::string fontsFolder);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // A frame's texts go to the driver in one upload before the first is drawn, as the shapes do
    // (ShapePainter): each is laid out first, where its place on screen is known, then taken into
    // the upload in the order of the draws. Glyphs of one atlas taken one after another draw together.
    struct Range {
        GLuint atlas = 0;
        GLint first = 0;
        GLsizei count = 0;
    };
    // Starts a frame's vertices.
    void Clear();
    // Lays out text of pixelSize aligned inside box (pixels of the layout); pixelToClip maps those
    // pixels to clip space, so the same layout serves the screen and labels standing in the world.
    // With wrap, a line wider than the box breaks at spaces. The range is of the laid-out glyphs.
    Range Lay(const std::string& text, bool bold, int pixelSize, engine::TextAnchor alignment, const PixelRect& box,
              const engine::Mat4& pixelToClip, const engine::Color& color, bool wrap = false);
    // Where laid-out glyphs land on screen (min x, min y, max x, max y in normalised device
    // coordinates); false when one reaches behind the eye.
    bool ScreenBox(Range laid, engine::Vec4& box) const;
    // Laid-out glyphs put into the upload after those taken before them; the range to draw.
    Range Take(Range laid);
    // Sends every text taken since Clear.
    void Upload();
    // One draw of glyphs added, after the Upload.
    void Draw(Range range) const;
    // A frame of one colour with opaque texts over it, drawn into the frame buffer bound (width x height)
    // without a program: laid out as Lay lays them and blended on the processor as the text
    // program's draws blend, in order, then copied in by the driver: a frame like the loading cover,
    // the game's first, then needs no program built, waits on the driver for the least it can and
    // makes no texture of the fonts.
    void PaintOverColour(const engine::Color& background, std::span<const ScreenText> texts, int width, int height);

private:
    // A glyph's corner placed in clip space, with the text's colour.
    struct Vertex {
        engine::Vec4 clipPosition;
        engine::Vec2 uv;
        engine::Color color;
    };

    // A glyph of a text painted on the processor: its atlas, where its top-left corner lands (pixels, y up), its colour.
    struct PlacedGlyph {
        const FontAtlas* atlas = nullptr;
        const Glyph* glyph = nullptr;
        int left = 0, top = 0;
        engine::Color color{};
    };

    FontAtlas& Atlas(bool bold, int pixelSize);
    // painted_, boxWidth x boxHeight pixels from its top row down, into the frame buffer bound at
    // x, y: one upload and one copy by the driver.
    void CopyIntoFrame(int x, int y, int boxWidth, int boxHeight);
    // Lays text out in box as Lay describes: visit(atlas, glyph, left, top) for each glyph with
    // pixels, its top-left corner on whole pixels. The atlas of the text's face and size.
    template <class F>
    FontAtlas& Place(const std::string& text, bool bold, int pixelSize, engine::TextAnchor alignment, const PixelRect& box,
                     bool wrap, F&& visit);

    std::string fontsFolder_;
    std::string faceFiles_[2];  // regular, bold: read when first drawn with
    std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> atlases_;
    ShaderProgram shader_;
    GLuint vertexArray_ = 0;
    StreamBuffer vertexBuffer_;
    std::vector<char32_t> codepoints_;  // reused between draws
    // Kept between frames, so that they grow once.
    std::vector<Vertex> laid_;      // as laid out
    std::vector<Vertex> vertices_;  // as drawn
    std::vector<PlacedGlyph> placed_;  // painted on the processor
    std::vector<PaintedPixel> painted_;
};

}  // namespace platform
