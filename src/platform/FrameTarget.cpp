/*
 * Settles where a frame is rendered and moves the finished pixels on. Begin picks the target from
 * the size and keep flag, remakes the renderbuffers through Release and Create when needed, and
 * leaves it bound; after drawing, ResolveAndPresent or CopyInto blits the result out. Both blit
 * from the single-sampled buffer, so a multisampled frame has to be resolved by ResolveAndPresent
 * before CopyInto can read it.
 */
#include "platform/FrameTarget.h"

#include <stdexcept>

namespace platform {
namespace {

GLuint MakeRenderbuffer(int samples, GLenum format, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

// A frame buffer of this colour buffer and, when given, depth buffer; false when incomplete.
bool MakeFramebuffer(GLuint& framebuffer, GLuint color, GLuint depth) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

FrameTarget::~FrameTarget() { Release(); }

// GL ignores the deletion of name 0, so this also works when some buffers were not made; zeroing
// the names keeps a second call harmless.
void FrameTarget::Release() {
    glDeleteFramebuffers(1, &multisampled_);
    glDeleteFramebuffers(1, &resolved_);
    glDeleteRenderbuffers(1, &colorSamples_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &resolvedColor_);
    multisampled_ = resolved_ = colorSamples_ = depth_ = resolvedColor_ = 0;
}

void FrameTarget::Create() {
    const int drawSamples = multisampled() ? samples_ : 1;
    depth_ = MakeRenderbuffer(drawSamples, GL_DEPTH_COMPONENT24, width_, height_);
    bool complete = true;
    if (multisampled()) {
        colorSamples_ = MakeRenderbuffer(samples_, GL_RGBA8, width_, height_);
        complete = MakeFramebuffer(multisampled_, colorSamples_, depth_);
    }
    resolvedColor_ = MakeRenderbuffer(1, GL_RGBA8, width_, height_);
    // MakeFramebuffer stands left of && so that it runs even when the multisampled one failed.
    // Depth goes to the buffer that is drawn in; a resolved one that only receives a blit gets
    // none.
    complete = MakeFramebuffer(resolved_, resolvedColor_, multisampled() ? 0 : depth_) && complete;
    if (!complete) throw std::runtime_error("the GL driver cannot make a frame buffer");
}

GLuint FrameTarget::drawnFramebuffer() const {
    if (drawsIntoWindow()) return 0;
    return multisampled() ? multisampled_ : resolved_;
}

void FrameTarget::Begin(int width, int height, bool keep) {
    const bool resized = width != width_ || height != height_;
    // Taken before keep_ changes: buffers left from an earlier kept frame do not hold the last one
    // if that went straight into the window.
    const bool lastInOwnBuffer = !drawsIntoWindow();
    width_ = width;
    height_ = height;
    keep_ = keep;
    holdsLastFrame_ = lastInOwnBuffer && !drawsIntoWindow() && !resized && resolved_;
    if (!drawsIntoWindow() && (resized || !resolved_)) {
        Release();
        Create();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawnFramebuffer());
    glViewport(0, 0, width_, height_);
}

void FrameTarget::ResolveAndPresent(const PixelBox* part) {
    if (drawsIntoWindow()) return;
    const PixelBox box = part ? *part : PixelBox{0, 0, width_, height_};
    const auto copy = [&](GLuint from, GLuint to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        const int x1 = box.x + box.width, y1 = box.y + box.height;
        // Source and destination rectangles match, as a multisample resolve requires: x 10 with
        // width 20 copies columns 10 up to 30 in both.
        glBlitFramebuffer(box.x, box.y, x1, y1, box.x, box.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    if (multisampled()) copy(multisampled_, resolved_);
    copy(resolved_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::CopyInto(GLuint framebuffer, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Nearest gives an exact copy at equal size; linear filtering matters only when scaling.
    const GLenum filter = width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

}  // namespace platform
