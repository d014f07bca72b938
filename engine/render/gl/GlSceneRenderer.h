#pragma once
// Draws the scene as one camera sees it: sky, opaque renderers batched by mesh
// into instanced draws, blended renderers back to front, then lines and
// particles as camera-facing quads.
#include <memory>
#include <vector>

#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlSpriteBatch.h"

namespace siphon {

class Camera;
class GlMeshBuffers;
class Material;
class MeshRenderer;
class PointLight;

class GlSceneRenderer {
  public:
    explicit GlSceneRenderer(std::weak_ptr<void> context);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    /// False (logged) when the shaders cannot be built.
    bool Init();
    void Draw(const Camera& camera, int width, int height, RenderStats& stats);

  private:
    // The mesh shader's variants: bit 0 flat normals, bit 1 flat colours, bit 2 unlit.
    static constexpr int kVariants = 8;
    static int VariantOf(const Material& m);

    struct Item {
        GlMeshBuffers* buffers;
        const Material* material;
        int variant;
        const MeshRenderer* renderer;
        float depth;  // along the view axis, for back-to-front order
    };
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 emission;
    };

    void Gather(const Camera& camera, RenderStats& stats);
    void DrawSky(const Camera& camera);
    void SetSceneUniforms(const Camera& camera, int variant);
    void DrawItems(const Camera& camera, const std::vector<Item>& items, std::size_t firstInstance,
                   bool mergeRuns, RenderStats& stats);
    void BindInstances(std::size_t first);

    std::weak_ptr<void> context_;
    struct MeshProgram {
        GlProgram program;
        GLint viewProj = -1, cameraPos = -1, lightDir = -1, lightColor = -1, ambient = -1,
              fogColor = -1, fog = -1, pointCount = -1, pointPlace = -1, pointColor = -1;
    };
    MeshProgram mesh_[kVariants];
    GlProgram skyProgram_;
    GLuint skyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    GlSpriteBatch sprites_;
    struct Run {
        std::size_t begin, end;
        float nearest;
    };
    std::vector<Item> opaque_;
    std::vector<Item> sorted_;
    std::vector<Run> runs_;
    std::vector<Item> blended_;
    std::vector<Instance> instances_;
    std::vector<const PointLight*> pointLights_;  ///< this camera's, nearest first
    GLint skyTop_ = -1, skyBottom_ = -1;
};

}  // namespace siphon
