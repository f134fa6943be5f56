#pragma once
#include "platform/Gl.h"

namespace platform {

// Where a frame is drawn. Straight into the window unless the frame must stay readable after it is
// presented (screenshots, tests) or be multisampled: then into a colour + depth buffer of its own,
// copied to the window's back buffer at the end; with samples above 1 drawn multisampled (smooth
// mesh edges on any driver) and resolved first. A software rasteriser pays for every sample and for
// the copy, so the game draws single-sampled into the window unless asked.
class FrameTarget {
public:
    FrameTarget(int samples, bool readable) : samples_(samples), readable_(readable) {}
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the buffer to draw in, (re)made at this size.
    void Begin(int width, int height);
    // Resolves the drawn frame if multisampled and copies it to the window's back buffer.
    void ResolveAndPresent();
    // Copies the (single-sampled) drawn frame over the whole of a frame buffer of this size, scaled
    // smoothly, and binds that one to draw in.
    void CopyInto(GLuint framebuffer, int width, int height) const;
    // The frame buffer Begin bound.
    GLuint drawnFramebuffer() const;
    bool readable() const { return readable_; }
    GLuint resolvedFramebuffer() const { return resolved_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool multisampled() const { return samples_ > 1; }
    bool drawsIntoWindow() const { return !readable_ && !multisampled(); }
    void Release();
    void Create();

    int samples_;
    bool readable_;
    int width_ = 0, height_ = 0;
    GLuint multisampled_ = 0, colorSamples_ = 0;
    GLuint depth_ = 0;  // of the buffer drawn in
    GLuint resolved_ = 0, resolvedColor_ = 0;
};

}  // namespace platform
