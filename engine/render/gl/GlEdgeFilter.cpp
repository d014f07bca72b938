/*
 * Redraws a finished scene texture through the edge filter shader with one triangle; Init has to
 * succeed before Draw is used.
 */
#include "engine/render/gl/GlEdgeFilter.h"

#include "engine/render/gl/GlShaders.h"

namespace siphon {

GlEdgeFilter::~GlEdgeFilter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlEdgeFilter::Init() {
    if (!program_.Build("edge filter", shaders::kEdgeFilterVertex, shaders::kEdgeFilterFragment))
        return false;
    glUseProgram(program_.id());
    // Unit 0 is the one Draw binds the scene to.
    glUniform1i(program_.Uniform("uScene"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlEdgeFilter::Draw(GLuint scene) {
    // Every pixel is written once: no depth, no blending, no clipping.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindVertexArray(vao_);
    // No vertex buffer is attached, so the vertex shader has to derive positions itself; the core
    // profile still demands a bound vertex array.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace siphon
