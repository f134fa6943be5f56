/*
 * Reads a framebuffer back into rows ordered as image files keep them and writes them out as a
 * PNG. Capture does all the GL work and leaves a plain copy in rgba_, so Pixel and WritePng need
 * no context. WritePng turns the fault text from WriteRgbaPng into a log line and a bool.
 */
#include "platform/Screenshot.h"

#include "platform/Gl.h"
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace platform {

Screenshot Screenshot::Capture(unsigned framebuffer, int width, int height) {
    Screenshot shot;
    shot.width_ = width;
    shot.height_ = height;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<size_t>(height));
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    shot.rgba_.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are copied in reverse: with height 3, row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&shot.rgba_[static_cast<size_t>(y) * rowBytes],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * rowBytes], rowBytes);
    // Blending may leave alpha below 1 in the framebuffer, which an image viewer would show as
    // see-through.
    for (size_t i = 3; i < shot.rgba_.size(); i += 4) shot.rgba_[i] = 255;
    return shot;
}

// No bounds check: x and y must lie inside the captured size.
engine::Color Screenshot::Pixel(int x, int y) const {
    const unsigned char* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Screenshot::WritePng(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) {
        engine::Log::Error("cannot write the screenshot '" + path + "': nothing was drawn");
        return false;
    }
    if (const std::string fault = WriteRgbaPng(path, width_, height_, rgba_); !fault.empty()) {
        engine::Log::Error("cannot write the screenshot '" + path + "': " + fault);
        return false;
    }
    return true;
}

std::string WriteRgbaPng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    // stb's own file writer does not look at what writing returns: the bytes go through this one.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    const auto write = [](void* context, void* data, int size) {
        std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
    };
    bool written = stbi_write_png_to_func(write, file, width, height, 4, rgba.data(), width * 4) != 0;
    // A full disk may refuse only the last bytes, held until the close.
    written = written && std::fflush(file) == 0 && !std::ferror(file);
    // Closed on its own line, not in the chain above, so that the file is released even after a
    // failed write.
    if (std::fclose(file) != 0) written = false;
    return written ? "" : std::strerror(errno);
}

}  // namespace platform
