/*
 * Copies a framebuffer's colour into memory, turns it into image order, and serves it pixel by
 * pixel or as a PNG file.
 */
#include "platform/Screenshot.h"

#include "platform/Gl.h"
#include <stb/stb_image_write.h>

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
    // Rows are packed without gaps, matching rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    shot.rgba_.resize(bottomUp.size());
    // OpenGL returns the bottom row first: with height 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&shot.rgba_[static_cast<size_t>(y) * rowBytes],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * rowBytes], rowBytes);
    // Blending may leave other alphas in the target; the image must not turn transparent.
    for (size_t i = 3; i < shot.rgba_.size(); i += 4) shot.rgba_[i] = 255;
    return shot;
}

engine::Color Screenshot::Pixel(int x, int y) const {
    // There is no range check: x and y must lie inside the image.
    const unsigned char* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Screenshot::WritePng(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0 ||
        !stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4)) {
        engine::Log::Error("cannot write the screenshot '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace platform
