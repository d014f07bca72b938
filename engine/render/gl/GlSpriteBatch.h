#pragma once
// Lines and particles, rebuilt on the CPU every frame as camera-facing quads
// and drawn blended in one call.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace siphon {

class Camera;
class LineRenderer;
class ParticleSystem;

class GlSpriteBatch {
  public:
    GlSpriteBatch() = default;
    ~GlSpriteBatch();
    GlSpriteBatch(const GlSpriteBatch&) = delete;
    GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

    bool Init();
    /// Expects depth testing on; leaves blending on and depth writes off.
    void Draw(const Camera& camera, const Mat4& viewProj, RenderStats& stats);

  private:
    struct Vertex {
        Vec3 position;
        Vec4 color;
        Vec3 uvRound;
    };
    void AddLine(const LineRenderer& line, Vec3 cameraPos);
    void AddParticles(const ParticleSystem& system, Vec3 right, Vec3 up);
    void EnsureIndices(std::size_t quads);

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    GLint viewProj_ = -1, cameraPos_ = -1, fogColor_ = -1, fog_ = -1;
};

}  // namespace siphon
