#pragma once
// A linked GLSL program. The sources leave out the version line, which is
// "330 core" here and becomes "300 es" on phones.
#include <string>

#include "engine/render/gl/GlApi.h"

namespace siphon {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// False, with the compiler's message in the log, when a stage fails.
    /// `defines` ("#define X\n" lines) go before both stages' sources.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               const std::string& defines = {});
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace siphon
