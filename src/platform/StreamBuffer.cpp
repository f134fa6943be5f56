#include "platform/StreamBuffer.h"

#include <algorithm>

namespace platform {

StreamBuffer::StreamBuffer(GLenum target) : target_(target) { glGenBuffers(1, &buffer_); }

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &buffer_); }

void StreamBuffer::Fill(const void* data, size_t bytes) {
    glBindBuffer(target_, buffer_);
    if (bytes > capacity_) {
        // At least doubled, so that a frame with a few more copies than the last grows it rarely.
        capacity_ = std::max(bytes, 2 * capacity_);
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace platform
