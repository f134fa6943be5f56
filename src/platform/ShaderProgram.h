#pragma once
#include "platform/Gl.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace platform {

// One linked vertex + fragment program, built when it is first used: a window starts without
// waiting for programs its first frames do not draw with (behind the loading cover, most of them).
// Compile or link errors throw with the driver's log, so a broken shader stops the game instead of
// drawing nothing. Where the window keeps programs (ProgramCache), a kept one is taken instead.
class ShaderProgram {
public:
    ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(Built()); }
    // Looked up once per name: the driver's own lookup parses the name on every call.
    GLint Uniform(std::string_view name) const;
    void Set(std::string_view name, float value) const { glUniform1f(Uniform(name), value); }
    void Set(std::string_view name, int value) const { glUniform1i(Uniform(name), value); }
    void Set(std::string_view name, const engine::Vec2& value) const { glUniform2f(Uniform(name), value.x, value.y); }
    void Set(std::string_view name, const engine::Vec3& value) const { glUniform3f(Uniform(name), value.x, value.y, value.z); }
    void Set(std::string_view name, const engine::Vec4& value) const;
    void Set(std::string_view name, const engine::Color& value) const;
    void Set(std::string_view name, const glm::mat3& value) const;
    void Set(std::string_view name, const engine::Mat4& value) const;

private:
    GLuint Built() const;

    std::string name_, vertexSource_, fragmentSource_;
    mutable GLuint program_ = 0;
    mutable std::vector<std::pair<std::string, GLint>> uniforms_;  // a program has only a handful
};

}  // namespace platform
