#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace platform {

// The pixels of one drawn frame, top row first (as image files store them), fully opaque.
class Screenshot {
public:
    // Waits for the GPU to finish the frame, then reads the framebuffer's colour.
    static Screenshot Capture(unsigned framebuffer, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // x from the left, y from the top; channels 0..1.
    engine::Color Pixel(int x, int y) const;
    // False (with a log line naming the file) when the PNG cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgba_;
};

// Writes 8-bit RGBA pixels, top row first, as a PNG file, checked through its close. Empty when
// written, else why not.
std::string WriteRgbaPng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace platform
