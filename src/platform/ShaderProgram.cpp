/*
 * Builds a GL program from two source texts on the first call that needs it, and remembers uniform
 * locations by name. Use and Uniform both go through Built, which takes a program from the cache
 * or else compiles and links one and offers it to the cache. Set writes to the program in use, so
 * Use must come before it.
 */
#include "platform/ShaderProgram.h"

#include "platform/ProgramCache.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace platform {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero, and is 0 when there is no log.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// The shaders are written for OpenGL 3.3 core; OpenGL ES 3.0 takes the same text under its own
// version line and a default precision.
std::string ForThisGl(const std::string& source) {
#ifdef __EMSCRIPTEN__
    constexpr std::string_view kDesktop = "#version 330 core\n";
    // Only a source that starts with exactly this line is converted; anything else passes
    // unchanged.
    if (source.starts_with(kDesktop))
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n" + source.substr(kDesktop.size());
#endif
    return source;
}

// The caller owns the shader returned. On failure the log is read before the shader is deleted,
// since it goes with it.
GLuint Compile(const std::string& name, GLenum stage, const std::string& text) {
    const std::string portable = ForThisGl(text);
    const char* source = portable.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLuint ShaderProgram::Built() const {
    if (program_) return program_;
    const ProgramCache* cache = ProgramCache::Current();
    // A Load that answers 0 leaves program_ at 0 and falls through to a build from source.
    if (cache && (program_ = cache->Load(vertexSource_, fragmentSource_))) return program_;
    GLuint vertex = Compile(name_, GL_VERTEX_SHADER, vertexSource_);
    GLuint fragment = 0;
    // No program holds the vertex shader yet, so it would leak if the fragment shader's throw went
    // straight through.
    try {
        fragment = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource_);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
#ifndef __EMSCRIPTEN__
    // The hint takes effect at the next link, so it has to come before glLinkProgram.
    if (cache) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw std::runtime_error("shader '" + name_ + "' does not link: " + log);
    }
    // Set only after a good link: after a throw program_ is still 0, and the next use tries again.
    program_ = program;
    if (cache) cache->Store(program_, vertexSource_, fragmentSource_);
    return program_;
}

GLint ShaderProgram::Uniform(std::string_view name) const {
    for (const auto& [known, location] : uniforms_)
        if (known == name) return location;
    const GLint location = glGetUniformLocation(Built(), std::string(name).c_str());
    // A name the program lacks is kept as well, as -1, which the glUniform calls ignore.
    uniforms_.emplace_back(name, location);
    return location;
}

void ShaderProgram::Set(std::string_view name, const engine::Vec4& value) const {
    glUniform4f(Uniform(name), value.x, value.y, value.z, value.w);
}

void ShaderProgram::Set(std::string_view name, const engine::Color& value) const {
    glUniform4f(Uniform(name), value.r, value.g, value.b, value.a);
}

void ShaderProgram::Set(std::string_view name, const glm::mat3& value) const {
    glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(std::string_view name, const engine::Mat4& value) const {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace platform
