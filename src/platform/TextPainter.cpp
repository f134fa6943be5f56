#include "platform/TextPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/ScreenBox.h"
#include "engine/WholeFile.h"

namespace platform {
namespace {

constexpr const char* kRegularFace = "/DejaVuSans.ttf";
constexpr const char* kBoldFace = "/DejaVuSans-Bold.ttf";
constexpr std::uintmax_t kLargestFontFile = 16 << 20;  // the game's faces are under a megabyte

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 clipPosition;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 atlasUv;
flat out vec4 tint;
void main() {
    atlasUv = uv;
    tint = color;
    gl_Position = clipPosition;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 atlasUv;
flat in vec4 tint;
uniform sampler2D atlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(tint.rgb, tint.a * texture(atlas, atlasUv).r);
}
)";

// The order of a painted pixel's bytes: the desktop window's own, so that the driver's copy of
// them is a plain one (a software driver otherwise converts them with a program it must first
// build); ES takes RGBA only.
#ifdef __EMSCRIPTEN__
constexpr GLenum kPaintedLayout = GL_RGBA;
constexpr bool kPaintedBlueFirst = false;
#else
constexpr GLenum kPaintedLayout = GL_BGRA;
constexpr bool kPaintedBlueFirst = true;
#endif

// Malformed bytes read as U+FFFD so that a bad label still shows where it is wrong. Lines stay
// split by '\n'; out is reused from draw to draw.
void Decode(const std::string& text, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length: 0xE2 >> 4 is 14, so three bytes.
        // A stray continuation byte or a lead of 0xF8 and above gives 0 and stays U+FFFD.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        char32_t codepoint = 0xFFFD;
        if (length == 1) {
            codepoint = lead;
        } else if (length > 1 && i + static_cast<size_t>(length) <= text.size()) {
            // Keeps the payload bits of the lead byte, then each continuation byte adds six more.
            // For E2 82 AC the mask is 0x0F, which leaves 2; the next steps give 0x82 and then
            // 0x20AC, the euro sign.
            codepoint = lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
                if ((next & 0xC0) != 0x80) {
                    codepoint = 0xFFFD;
                    break;
                }
                codepoint = (codepoint << 6) | (next & 0x3F);
            }
        }
        // Length 0 still moves one byte forward, as otherwise an invalid lead would keep the loop
        // in place forever.
        i += static_cast<size_t>(length > 0 ? length : 1);
        out.push_back(codepoint);
    }
}

// Calls visit(line) for each line, as a span of the decoded text.
template <class F>
void ForEachLine(std::span<const char32_t> text, F&& visit) {
    // Visits at least one line, even for empty text, and a final '\n' yields an empty last line.
    // That matches Draw's line count of one more than the number of breaks.
    for (;;) {
        const auto end = std::find(text.begin(), text.end(), U'\n');
        visit(std::span<const char32_t>(text.begin(), end));
        if (end == text.end()) return;
        text = std::span<const char32_t>(end + 1, text.end());
    }
}

// Must add up kerning and advances just as Draw moves its pen, or centred and right-aligned lines
// would end up off their place.
int LineWidth(FontAtlas& atlas, std::span<const char32_t> line) {
    int width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0) width += atlas.Kerning(line[i - 1], line[i]);
        width += atlas.GetGlyph(line[i]).advance;
    }
    return width;
}

// Calls visit(line) for each line as drawn: the text's own lines, each broken at its last spaces
// that keep it within wrapWidth pixels when it is wider (a word wider on its own stays whole); 0 breaks nothing.
template <class F>
void ForEachDrawnLine(FontAtlas& atlas, std::span<const char32_t> text, float wrapWidth, F&& visit) {
    ForEachLine(text, [&](std::span<const char32_t> line) {
        while (wrapWidth > 0 && static_cast<float>(LineWidth(atlas, line)) > wrapWidth) {
            size_t cut = 0;  // the space after the longest start of the line that fits, or after its first word
            for (size_t i = 1; i < line.size(); ++i) {
                if (line[i] != U' ') continue;
                if (cut != 0 && static_cast<float>(LineWidth(atlas, line.first(i))) > wrapWidth) break;
                cut = i;
            }
            if (cut == 0) break;
            visit(line.first(cut));
            line = line.subspan(cut + 1);
        }
        visit(line);
    });
}

// Column 0: left/lower, 1: centre/middle, 2: right/upper.
int HorizontalSlot(engine::TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
// Anchors are numbered by rows from the top, while slots count upwards from the bottom. Anchor 7
// gives 2 - 7 / 3 = 0, the lower row, and 7 % 3 = 1, the centre column.
int VerticalSlot(engine::TextAnchor anchor) { return 2 - static_cast<int>(anchor) / 3; }

// A colour as the frame buffer holds it, what the driver's conversion to 8 bits gives, in the
// painted layout's order.
PaintedPixel ToPainted(const engine::Color& color) {
    const auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    const uint8_t first = channel(kPaintedBlueFirst ? color.b : color.r);
    const uint8_t last = channel(kPaintedBlueFirst ? color.r : color.b);
    return {{first, channel(color.g), last}, channel(color.a)};
}

// a x b / 255, rounded to nearest, as 8-bit blending multiplies.
uint8_t Multiply(unsigned a, unsigned b) {
    const unsigned product = a * b + 0x80;
    return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

// The text program's pixel blended over what is there, for an opaque ink: the ink at the glyph's
// coverage, source alpha over one minus source alpha (the frame's alpha: one, one minus source).
PaintedPixel BlendOver(PaintedPixel ink, unsigned coverage, PaintedPixel under) {
    if (coverage == 0) return under;
    const auto blend = [&](unsigned source, unsigned destination) {
        return static_cast<uint8_t>(std::min(255u, unsigned{Multiply(source, coverage)} + Multiply(destination, 255 - coverage)));
    };
    PaintedPixel blended{{}, blend(255, under.alpha)};
    for (int channel = 0; channel < 3; ++channel) blended.colour[channel] = blend(ink.colour[channel], under.colour[channel]);
    return blended;
}

}  // namespace

TextPainter::TextPainter(std::string fontsFolder)
    : fontsFolder_(std::move(fontsFolder)), shader_("text", kVertexShader, kFragmentShader) {
    // Missing fonts stop the window at start, not at the first label drawn.
    for (const char* face : {kRegularFace, kBoldFace})
        if (!std::filesystem::is_regular_file(fontsFolder_ + face))
            throw std::runtime_error("cannot find the font '" + fontsFolder_ + face + "'");
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    FloatAttribute(0, 4, sizeof(Vertex), offsetof(Vertex, clipPosition));
    FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    glBindVertexArray(0);  // the atlas is sampled from texture unit 0, a sampler's first value
}

TextPainter::~TextPainter() {
    atlases_.clear();  // fonts close before the library stops
    glDeleteVertexArrays(1, &vertexArray_);
    TTF_Quit();
}

FontAtlas& TextPainter::Atlas(bool bold, int pixelSize) {
    auto& atlas = atlases_[{bold, pixelSize}];
    if (!atlas) {
        const std::string path = fontsFolder_ + (bold ? kBoldFace : kRegularFace);
        std::string& file = faceFiles_[bold ? 1 : 0];
        try {
            if (file.empty()) file = engine::ReadWholeFile(path, kLargestFontFile);
        } catch (const engine::WholeFileError& error) {
            throw std::runtime_error("cannot read the font '" + path + "': " + error.what());
        }
        atlas = std::make_unique<FontAtlas>(file, path, pixelSize);
    }
    return *atlas;
}

void TextPainter::Clear() {
    laid_.clear();
    vertices_.clear();
}

template <class F>
FontAtlas& TextPainter::Place(const std::string& text, bool bold, int pixelSize, engine::TextAnchor alignment,
                              const PixelRect& box, bool wrap, F&& visit) {
    FontAtlas& atlas = Atlas(bold, pixelSize);
    Decode(text, codepoints_);
    const float lineHeight = static_cast<float>(atlas.lineHeight());
    const float wrapWidth = wrap ? box.width : 0;
    float lineCount = 0;
    ForEachDrawnLine(atlas, codepoints_, wrapWidth, [&](std::span<const char32_t>) { ++lineCount; });
    const float blockHeight = lineHeight * lineCount;
    const float slack = box.height - blockHeight;
    float top = box.y + box.height - slack * (1 - 0.5f * static_cast<float>(VerticalSlot(alignment)));
    ForEachDrawnLine(atlas, codepoints_, wrapWidth, [&](std::span<const char32_t> line) {
        const float lineSlack = box.width - static_cast<float>(LineWidth(atlas, line));
        float pen = box.x + lineSlack * 0.5f * static_cast<float>(HorizontalSlot(alignment));
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += static_cast<float>(atlas.Kerning(line[i - 1], line[i]));
            const Glyph& glyph = atlas.GetGlyph(line[i]);
            if (glyph.width > 0) visit(atlas, glyph, std::round(pen), std::round(top));
            pen += static_cast<float>(glyph.advance);
        }
        top -= lineHeight;
    });
    return atlas;
}

TextPainter::Range TextPainter::Lay(const std::string& text, bool bold, int pixelSize, engine::TextAnchor alignment,
                                    const PixelRect& box, const engine::Mat4& pixelToClip, const engine::Color& color,
                                    bool wrap) {
    const auto first = static_cast<GLint>(laid_.size());
    if (text.empty() || color.a <= 0) return {0, first, 0};
    FontAtlas& atlas = Place(text, bold, pixelSize, alignment, box, wrap, [&](const FontAtlas&, const Glyph& glyph, float x0, float y1) {
        const float x1 = x0 + static_cast<float>(glyph.width), y0 = y1 - static_cast<float>(glyph.height);
        const float quad[6][4] = {{x0, y0, glyph.u0, glyph.v1}, {x1, y0, glyph.u1, glyph.v1},
                                  {x1, y1, glyph.u1, glyph.v0}, {x0, y0, glyph.u0, glyph.v1},
                                  {x1, y1, glyph.u1, glyph.v0}, {x0, y1, glyph.u0, glyph.v0}};
        for (const auto& [x, y, u, v] : quad)
            laid_.push_back({pixelToClip * engine::Vec4(x, y, 0, 1), engine::Vec2(u, v), color});
    });
    return {atlas.texture(), first, static_cast<GLsizei>(laid_.size()) - first};
}

void TextPainter::PaintOverColour(const engine::Color& background, std::span<const ScreenText> texts, int width, int height) {
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    placed_.clear();
    int minX = width, minY = height, maxX = 0, maxY = 0;  // the box of every glyph within the frame
    for (const ScreenText& text : texts) {
        if (text.text->empty()) continue;
        Place(*text.text, text.bold, text.pixelSize, text.alignment, text.box, text.wrap,
              [&](const FontAtlas& atlas, const Glyph& glyph, float left, float top) {
                  const int x0 = static_cast<int>(left), y1 = static_cast<int>(top);
                  placed_.push_back({&atlas, &glyph, x0, y1, text.color});
                  minX = std::min(minX, x0);
                  maxX = std::max(maxX, x0 + glyph.width);
                  minY = std::min(minY, y1 - glyph.height);
                  maxY = std::max(maxY, y1);
              });
    }
    minX = std::max(minX, 0);
    minY = std::max(minY, 0);
    maxX = std::min(maxX, width);
    maxY = std::min(maxY, height);
    if (minX >= maxX || minY >= maxY) return;
    const int boxWidth = maxX - minX;
    painted_.assign(static_cast<size_t>(boxWidth) * static_cast<size_t>(maxY - minY), ToPainted(background));
    for (const PlacedGlyph& placed : placed_) {
        const PaintedPixel ink = ToPainted(placed.color);
        const Glyph& glyph = *placed.glyph;
        const unsigned char* coverage = placed.atlas->Coverage(glyph);
        for (int row = 0; row < glyph.height; ++row) {
            const int y = placed.top - 1 - row;  // coverage runs from the top row down, the frame's y up
            if (y < minY || y >= maxY) continue;
            for (int column = 0; column < glyph.width; ++column) {
                const int x = placed.left + column;
                if (x < minX || x >= maxX) continue;
                PaintedPixel& pixel = painted_[static_cast<size_t>((maxY - 1 - y) * boxWidth + (x - minX))];
                pixel = BlendOver(ink, coverage[row * glyph.width + column], pixel);
            }
        }
    }
    CopyIntoFrame(minX, minY, boxWidth, maxY - minY);
}

void TextPainter::CopyIntoFrame(int x, int y, int boxWidth, int boxHeight) {
    GLint drawnFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawnFramebuffer);
    GLuint texture = 0, paintedFramebuffer = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, boxWidth, boxHeight, 0, kPaintedLayout, GL_UNSIGNED_BYTE, painted_.data());
    glGenFramebuffers(1, &paintedFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, paintedFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // The painted rows run down, the frame's up: the copy turns them over, which a window's buffer
    // (its rows stored downward too) takes as a plain copy.
    glBlitFramebuffer(0, boxHeight, boxWidth, 0, x, y, x + boxWidth, y + boxHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawnFramebuffer));
    glDeleteFramebuffers(1, &paintedFramebuffer);
    glDeleteTextures(1, &texture);
}

bool TextPainter::ScreenBox(Range laid, engine::Vec4& box) const {
    box = kEmptyScreenBox;
    for (GLint i = laid.first; i < laid.first + laid.count; ++i)
        if (!AddToScreenBox(laid_[static_cast<size_t>(i)].clipPosition, box)) return false;
    return true;
}

TextPainter::Range TextPainter::Take(Range laid) {
    const auto first = static_cast<GLint>(vertices_.size());
    vertices_.insert(vertices_.end(), laid_.begin() + laid.first, laid_.begin() + laid.first + laid.count);
    return {laid.atlas, first, laid.count};
}

void TextPainter::Upload() {
    if (!vertices_.empty()) vertexBuffer_.Fill(vertices_.data(), vertices_.size() * sizeof(Vertex));
}

void TextPainter::Draw(Range range) const {
    if (range.count == 0) return;
    shader_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, range.atlas);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
}

}  // namespace platform
