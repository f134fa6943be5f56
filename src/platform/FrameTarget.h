#pragma once
#include <epoxy/gl.h>

namespace platform {

// Where a frame is drawn: a multisampled colour + depth buffer (smooth mesh edges on any driver),
// resolved into a plain colour buffer that stays readable after the frame is presented, for
// screenshots and tests.
class FrameTarget {
public:
    explicit FrameTarget(int samples) : samples_(samples) {}
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the multisampled buffer for drawing, (re)made at this size.
    void Begin(int width, int height);
    // Resolves the drawn frame and copies it to the window's back buffer.
    void ResolveAndPresent();
    GLuint resolvedFramebuffer() const { return resolved_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    void Create();

    int samples_;
    int width_ = 0, height_ = 0;
    GLuint multisampled_ = 0, colorSamples_ = 0, depthSamples_ = 0;
    GLuint resolved_ = 0, resolvedColor_ = 0;
};

}  // namespace platform
