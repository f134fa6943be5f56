#pragma once
#include "platform/Gl.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace platform {

// Where a baked glyph sits in the atlas (texture coordinates, top row first) and how far it moves
// the pen, all in pixels of this font size.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    int x = 0, y = 0;          // its top-left texel in the atlas
    size_t coverageAt = 0;     // where its rows start in the atlas's copy (FontAtlas::Coverage)
};

// One font at one pixel size. Glyphs are rendered on first use and packed into a single-channel
// texture in rows; a glyph that no longer fits keeps its advance but draws nothing (logged once).
// Each glyph's coverage is kept on the processor too, small beside the texture, which is made only
// when first drawn with: texts painted without the GPU's help (TextPainter::PaintOverColour) need none.
class FontAtlas {
public:
    // fontFile: the font file's bytes, kept by the caller for the atlas's life; fontName names it
    // in errors.
    FontAtlas(std::string_view fontFile, const std::string& fontName, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const Glyph& GetGlyph(char32_t codepoint);
    int Kerning(char32_t previous, char32_t next) const;
    int lineHeight() const { return lineHeight_; }
    // The glyph's coverage, 0 to 255, width x height bytes from its top row.
    const unsigned char* Coverage(const Glyph& glyph) const { return coverage_.data() + glyph.coverageAt; }
    // Made, with every glyph baked so far, on the first call.
    GLuint texture();

private:
    Glyph Bake(char32_t codepoint);
    void Upload(const Glyph& glyph) const;

    _TTF_Font* font_ = nullptr;
    GLuint texture_ = 0;
    int side_ = 0;
    int lineHeight_ = 0;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool reportedFull_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<unsigned char> coverage_;  // every glyph's, one after another
};

}  // namespace platform
