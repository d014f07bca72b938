/*
 * Gathers the quads of a camera's visible lines and particles in one CPU array, then uploads and
 * draws them together. Draw drives it: AddLine and AddParticles append four vertices per quad to
 * vertices_, EnsureIndices makes the index buffer long enough, and the quad count gives the number
 * of indices to draw. Quads are not sorted by depth; they blend in the order they were added,
 * lines before particles. Init must have succeeded before the first Draw.
 */
#include "engine/render/gl/GlSpriteBatch.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlShaders.h"

namespace siphon {

GlSpriteBatch::~GlSpriteBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    // glDeleteBuffers ignores zero names, so the buffers need no test of their own.
    GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

// Builds the program first, so a failure returns before any buffer or vertex array is made.
// Locations 0, 1 and 2 must agree with the inputs of the sprite vertex shader.
bool GlSpriteBatch::Init() {
    if (!program_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment)) return false;
    viewProj_ = program_.Uniform("uViewProj");
    cameraPos_ = program_.Uniform("uCameraPos");
    fogColor_ = program_.Uniform("uFogColor");
    fog_ = program_.Uniform("uFog");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uvRound)));
    // The vertex array records the index buffer binding, so this comes before vao_ is unbound. It
    // does not record the GL_ARRAY_BUFFER binding, which is why Draw binds vertexBuffer_ again
    // before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return true;
}

void GlSpriteBatch::AddLine(const LineRenderer& line, Vec3 cameraPos) {
    std::vector<Vec3> points = line.WorldPositions();
    if (points.size() < 2) return;
    // Width and colour run along the length of the line, as editors draw them.
    std::vector<float> along(points.size(), 0.0f);
    // Running length up to each point: points at 0, 3 and 4 on a straight line give 0, 3, 4, so
    // the middle one takes its width and colour at 3/4.
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    // The floor avoids dividing by zero when all points coincide.
    const float total = std::max(along.back(), 1e-6f);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 a = points[i], b = points[i + 1];
        Vec3 dir = b - a;
        if (glm::dot(dir, dir) < 1e-12f) continue;
        // The cross product is perpendicular to both the segment and the view towards its
        // midpoint, so widening along it turns the quad to the camera. Each segment has its own
        // side vector.
        Vec3 side = glm::cross(dir, cameraPos - (a + b) * 0.5f);
        float len = glm::length(side);
        if (len < 1e-9f) continue;  // seen exactly end-on
        side /= len;
        float ta = along[i] / total, tb = along[i + 1] / total;
        float wa = Lerp(line.startWidth, line.endWidth, ta) * 0.5f;
        float wb = Lerp(line.startWidth, line.endWidth, tb) * 0.5f;
        Vec4 ca = glm::mix(line.startColor, line.endColor, ta);
        Vec4 cb = glm::mix(line.startColor, line.endColor, tb);
        // The corners go round the quad, as the two triangles of EnsureIndices expect. The last
        // component is the round flag, 0 for lines.
        vertices_.push_back({a - side * wa, ca, {0, 0, 0}});
        vertices_.push_back({a + side * wa, ca, {0, 1, 0}});
        vertices_.push_back({b + side * wb, cb, {1, 1, 0}});
        vertices_.push_back({b - side * wb, cb, {1, 0, 0}});
    }
}

// The camera's right and up axes span every quad, so all of them lie parallel to the image plane.
void GlSpriteBatch::AddParticles(const ParticleSystem& system, Vec3 right, Vec3 up) {
    const bool local = system.main.simulationSpace == SimulationSpace::Local;
    const Mat4& toWorld = system.transform().localToWorldMatrix();
    const float round = system.look.round ? 1.0f : 0.0f;
    for (const Particle& p : system.particles()) {
        // Age runs from 0 at birth to 1 at the end: 1 second left of 4 gives 0.75, and with
        // sizeAtEnd 0.2 the size is then scaled by 0.4. A zero lifetime counts as age 0 instead of
        // dividing by it.
        float age =
            p.startLifetime > 0.0f ? Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 0.0f;
        float half = p.size * Lerp(1.0f, system.look.sizeAtEnd, age) * 0.5f;
        Vec4 color = p.color;
        color.a *= Lerp(1.0f, system.look.alphaAtEnd, age);
        // Only the centre goes through the system's transform; its scale does not change the
        // particle's size.
        Vec3 c = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
        Vec3 r = right * half, u = up * half;
        vertices_.push_back({c - r - u, color, {0, 0, round}});
        vertices_.push_back({c - r + u, color, {0, 1, round}});
        vertices_.push_back({c + r + u, color, {1, 1, round}});
        vertices_.push_back({c + r - u, color, {1, 0, round}});
    }
}

// The index pattern depends only on the quad's number (quad 1 is 4, 5, 6, 4, 6, 7), so the buffer
// is refilled only when it must grow. It at least doubles: with room for 100 quads, a request for
// 120 makes room for 200.
void GlSpriteBatch::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexQuads_ * 6);
    for (std::uint32_t q = 0; q < indexQuads_; ++q) {
        std::uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    // The upload below goes to whichever index buffer the bound vertex array holds, so vao_ must
    // be bound first.
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlSpriteBatch::Draw(const Camera& camera, const Mat4& viewProj, RenderStats& stats) {
    vertices_.clear();
    const Transform& ct = camera.transform();
    const Vec3 cameraPos = ct.position();
    // An object is drawn when its layer's bit is set in the camera's mask; the & 31 keeps the
    // shift within 32 bits.
    for (const LineRenderer* line : LineRenderer::enabledLines())
        if (camera.cullingMask & (1u << (line->gameObject()->layer & 31)))
            AddLine(*line, cameraPos);
    const std::size_t lineVertices = vertices_.size();
    for (const ParticleSystem* system : ParticleSystem::enabledSystems())
        if (camera.cullingMask & (1u << (system->gameObject()->layer & 31)))
            AddParticles(*system, ct.right(), ct.up());
    // Returning here leaves blending and the depth mask as the caller had them.
    if (vertices_.empty()) return;
    stats.particlesDrawn += static_cast<int>((vertices_.size() - lineVertices) / 4);

    const std::size_t quads = vertices_.size() / 4;
    EnsureIndices(quads);
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(cameraPos_, 1, &cameraPos[0]);
    glUniform3fv(fogColor_, 1, &RenderSettings::fogColor[0]);
    glUniform3f(fog_, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fog ? 1.0f : 0.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are still tested against the scene's depth, but without writing it they cannot cut
    // away quads blended after them.
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    glBindVertexArray(0);
}

}  // namespace siphon
