/*
 * Renders characters with SDL_ttf on first request, keeps their coverage as bytes and gives each a
 * place in a square texture. GetGlyph looks in the map and calls Bake on a miss; Bake picks the
 * place, appends the bytes and uploads them if the texture exists. Otherwise texture() uploads
 * them when it is first called, so either order ends with the same texels. Places are handed out
 * row by row and not reused.
 */
#include "platform/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge

// Room for a few hundred glyphs of this size, and no more: clearing a bigger texture would slow
// the game's first frame.
int AtlasSide(int pixelSize) { return std::clamp((pixelSize * 16 + 63) / 64 * 64, 256, 2048); }

// A new texture holds anything; the driver clears it faster than we could fill and upload zeros.
void ClearToZero(GLuint texture) {
    // The caller may be in the middle of drawing, so its draw framebuffer and clear colour are
    // saved here and put back below.
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace

FontAtlas::FontAtlas(std::string_view fontFile, const std::string& fontName, int pixelSize) : side_(AtlasSide(pixelSize)) {
    // Read from memory: from a file the font library seeks and reads for every table it looks at.
    font_ = TTF_OpenFontRW(SDL_RWFromConstMem(fontFile.data(), static_cast<int>(fontFile.size())), 1, pixelSize);
    // The destructor does not run after this throw, but nothing is left to free: the 1 passed
    // above makes SDL_ttf close the memory stream even on failure.
    if (!font_) throw std::runtime_error("cannot open font '" + fontName + "': " + TTF_GetError());
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    lineHeight_ = TTF_FontLineSkip(font_);
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
    TTF_CloseFont(font_);
}

GLuint FontAtlas::texture() {
    if (texture_) return texture_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side_, side_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    ClearToZero(texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Catches up on glyphs baked before the texture existed; those of width 0 have no pixels to
    // send.
    for (const auto& [codepoint, glyph] : glyphs_)
        if (glyph.width > 0) Upload(glyph);
    return texture_;
}

void FontAtlas::Upload(const Glyph& glyph) const {
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are packed without padding. With OpenGL's default alignment of 4, a glyph 5 wide would
    // be read 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED, GL_UNSIGNED_BYTE, Coverage(glyph));
}

// The returned reference survives later additions, as unordered_map does not move its elements. A
// pointer from Coverage may not, since baking another glyph can reallocate the bytes. Failed
// glyphs are stored too and not tried again.
const Glyph& FontAtlas::GetGlyph(char32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, Bake(codepoint)).first;
    return it->second;
}

int FontAtlas::Kerning(char32_t previous, char32_t next) const {
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

Glyph FontAtlas::Bake(char32_t codepoint) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;  // nothing to draw (a space)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    const int width = rgba->w;
    const int height = rgba->h;
    // Starts a new row below the tallest glyph of this one. With side 256 and a glyph 20 wide, pen
    // 235 still fits (235 + 20 + 1 = 256), while pen 236 wraps.
    if (penX_ + width + kPadding > side_) {
        penX_ = 0;
        penY_ += rowHeight_ + kPadding;
        rowHeight_ = 0;
    }
    // The width is tested again because a glyph wider than the atlas does not fit even at the
    // start of a row.
    if (penY_ + height + kPadding > side_ || width + kPadding > side_) {
        if (!reportedFull_) engine::Log::Warning("font atlas is full: some characters are not drawn");
        reportedFull_ = true;
        SDL_FreeSurface(rgba);
        return glyph;
    }
    // Has to be taken before the loop appends this glyph's bytes.
    glyph.coverageAt = coverage_.size();
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        // Steps by pitch, since a surface's rows may be longer than width x 4 bytes. The text is
        // rendered white, so the coverage is in the alpha, byte 3 of each RGBA32 pixel.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < width; ++x) coverage_.push_back(row[x * 4 + 3]);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    glyph.x = penX_;
    glyph.y = penY_;
    const float side = static_cast<float>(side_);
    glyph.u0 = static_cast<float>(penX_) / side;
    glyph.v0 = static_cast<float>(penY_) / side;
    glyph.u1 = static_cast<float>(penX_ + width) / side;
    glyph.v1 = static_cast<float>(penY_ + height) / side;
    glyph.width = width;
    glyph.height = height;
    // Needs the position, size and coverageAt set above; without a texture yet, the first
    // texture() call does this upload.
    if (texture_) Upload(glyph);
    penX_ += width + kPadding;
    rowHeight_ = std::max(rowHeight_, height);
    return glyph;
}

}  // namespace platform
