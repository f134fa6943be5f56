#pragma once
#include "platform/Gl.h"

#include <cstddef>

namespace platform {

// A vertex buffer refilled before each draw that reads it (per-copy attributes, a text's quads). It
// grows to the largest fill asked of it and is then rewritten in place: giving the driver new
// storage for every fill, as glBufferData does, makes it allocate and copy on every draw.
class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds the buffer to GL_ARRAY_BUFFER and puts these bytes at its start.
    void Fill(const void* data, size_t bytes);
    GLuint name() const { return buffer_; }

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace platform
