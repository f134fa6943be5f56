#pragma once
#include "platform/Gl.h"

#include <cstddef>

namespace platform {

// A vertex or index buffer refilled before each draw that reads it (a pass's meshes, a text's quads). It
// grows to the largest fill asked of it and is then rewritten in place: giving the driver new
// storage for every fill, as glBufferData does, makes it allocate and copy on every draw.
class StreamBuffer {
public:
    // target: GL_ARRAY_BUFFER, or GL_ELEMENT_ARRAY_BUFFER for indices (bound into the vertex array
    // bound when filled).
    explicit StreamBuffer(GLenum target = GL_ARRAY_BUFFER);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds the buffer to its target and puts these bytes at its start.
    void Fill(const void* data, size_t bytes);
    GLuint name() const { return buffer_; }

private:
    GLenum target_;
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

// Feeds attribute `location` of the vertex array bound now from the array buffer bound now: `floats`
// floats at `offset` in each vertex of `stride` bytes.
inline void FloatAttribute(GLuint location, GLint floats, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

}  // namespace platform
