#pragma once
#include "platform/Gl.h"
#include "platform/PartPresenter.h"

namespace platform {

// Where a frame is drawn. Straight into the window unless the frame must stay readable after it is
// presented (screenshots, tests) or be multisampled: then into a colour + depth buffer of its own,
// copied to the window's back buffer at the end; with samples above 1 drawn multisampled (smooth
// mesh edges on any driver) and resolved first. A software rasteriser pays for every sample and for
// the copy, so the game draws single-sampled into the window unless asked, or unless it keeps its
// frame to redraw only a part of it next time (the window's back buffer is undefined after a swap).
class FrameTarget {
public:
    FrameTarget(int samples, bool readable) : samples_(samples), readable_(readable) {}
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the buffer to draw in, (re)made at this size; keep: the game's own buffer, kept from
    // frame to frame.
    void Begin(int width, int height, bool keep = false);
    // After Begin: the buffer bound still holds the last frame presented, so drawing only a part of
    // it leaves the rest as it was shown.
    bool holdsLastFrame() const { return holdsLastFrame_; }
    // Resolves the drawn frame if multisampled and copies it to the window's back buffer: all of
    // it, or only the part given.
    void ResolveAndPresent(const PixelBox* part = nullptr);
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
    bool drawsIntoWindow() const { return !readable_ && !multisampled() && !keep_; }
    void Release();
    void Create();

    int samples_;
    bool readable_;
    bool keep_ = false;
    bool holdsLastFrame_ = false;
    int width_ = 0, height_ = 0;
    GLuint multisampled_ = 0, colorSamples_ = 0;
    GLuint depth_ = 0;  // of the buffer drawn in
    GLuint resolved_ = 0, resolvedColor_ = 0;
};

}  // namespace platform
