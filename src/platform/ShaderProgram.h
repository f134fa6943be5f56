#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/Math.h"

namespace platform {

// One linked vertex + fragment program. Compile or link errors throw with the driver's log, so a
// broken shader stops the window at start instead of drawing nothing.
class ShaderProgram {
public:
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Set(const char* name, float value) const { glUniform1f(Uniform(name), value); }
    void Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
    void Set(const char* name, const engine::Vec2& value) const { glUniform2f(Uniform(name), value.x, value.y); }
    void Set(const char* name, const engine::Vec3& value) const { glUniform3f(Uniform(name), value.x, value.y, value.z); }
    void Set(const char* name, const engine::Vec4& value) const;
    void Set(const char* name, const engine::Color& value) const;
    void Set(const char* name, const glm::mat3& value) const;
    void Set(const char* name, const engine::Mat4& value) const;

private:
    GLuint program_ = 0;
};

}  // namespace platform
