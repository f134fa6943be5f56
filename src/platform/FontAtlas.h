#pragma once
#include "platform/Gl.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;

namespace platform {

// Where a baked glyph sits in the atlas (texture coordinates, top row first) and how far it moves
// the pen, all in pixels of this font size.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
};

// One font at one pixel size. Glyphs are rendered on first use and packed into a single-channel
// texture in rows; a glyph that no longer fits keeps its advance but draws nothing (logged once).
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
    GLuint texture() const { return texture_; }

private:
    Glyph Bake(char32_t codepoint);

    _TTF_Font* font_ = nullptr;
    GLuint texture_ = 0;
    int side_ = 0;
    int lineHeight_ = 0;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool reportedFull_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace platform
