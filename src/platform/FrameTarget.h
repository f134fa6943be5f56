#pragma once
#include <epoxy/gl.h>

namespace platform {

// Where a frame is drawn: a colour + depth buffer that stays readable after the frame is presented,
// for screenshots and tests. With samples above 1 the frame is drawn multisampled (smooth mesh
// edges on any driver) and resolved into it; a software rasteriser pays for every sample, so the
// game draws single-sampled unless asked.
class FrameTarget {
public:
    explicit FrameTarget(int samples) : samples_(samples) {}
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the buffer to draw in, (re)made at this size.
    void Begin(int width, int height);
    // Resolves the drawn frame if multisampled and copies it to the window's back buffer.
    void ResolveAndPresent();
    GLuint resolvedFramebuffer() const { return resolved_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool multisampled() const { return samples_ > 1; }
    void Release();
    void Create();

    int samples_;
    int width_ = 0, height_ = 0;
    GLuint multisampled_ = 0, colorSamples_ = 0;
    GLuint depth_ = 0;  // of the buffer drawn in
    GLuint resolved_ = 0, resolvedColor_ = 0;
};

}  // namespace platform
