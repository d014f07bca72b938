/*
 * Builds a GLSL program from two sources and keeps it only once both stages have compiled and
 * linked. Build sends each stage through Compile, which places the shared header and the defines
 * ahead of the source. A failing step logs the driver's message, fetched by InfoLog, and frees
 * what it had made.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

namespace siphon {

namespace {

constexpr const char* kHeader = SIPHON_GLSL_HEADER;

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one byte, so the buffer is valid when the driver reports no log; returning c_str()
    // then drops the terminator counted in the length.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.c_str();
}

GLuint Compile(const char* name, GLenum stage, const char* source, const std::string& defines) {
    GLuint shader = glCreateShader(stage);
    const char* parts[] = {kHeader, defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader {} ({}) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      const std::string& defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader {} does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // Replaced only now, so a failed rebuild keeps the old program. Uniform locations fetched
    // earlier must be fetched again.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace siphon
