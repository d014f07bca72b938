#pragma once
// The framebuffer the 3D scene is drawn into: multisampled where the driver
// offers samples (on a software rasteriser only when asked), else a texture
// that the edge filter smooths onto the window, and at a share of the screen's
// resolution when asked; it is resolved onto the window's framebuffer before
// the interface goes on top. With none of these, the scene is drawn straight
// into the window.
#include "engine/render/GraphicsSettings.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlEdgeFilter.h"

namespace siphon {

class GlSceneTarget {
  public:
    /// `software`: the driver rasterises on the CPU (llvmpipe).
    explicit GlSceneTarget(bool software) : software_(software) {}
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    /// Builds the edge filter; without it (logged) edges stay hard where nothing is sampled.
    void Init();
    /// Binds the framebuffer this frame's scene draws into and gives its size in pixels.
    void Begin(int screenWidth, int screenHeight, const GraphicsSettings& settings, int& width,
               int& height);
    /// Copies the scene onto the window's framebuffer and binds it for the interface.
    void End();

    /// The samples per pixel of the last frame (0: none).
    int samples() const { return samples_; }
    /// Whether the last frame's scene went through the edge filter.
    bool edgeFiltered() const { return filtered_; }

  private:
    bool Build(int width, int height, int samples, bool filter);
    void Release();

    struct Fbo {
        GLuint fbo = 0, color = 0, depth = 0;
    };
    Fbo scene_;                // multisampled (or plain when only scaled)
    Fbo resolved_;             // single-sample copy of a multisampled, scaled scene
    GLuint sceneTexture_ = 0;  // the scene's colour when the edge filter reads it
    GlEdgeFilter filter_;
    bool filterReady_ = false;
    bool wantedFilter_ = false;
    bool filtered_ = false;
    int width_ = 0, height_ = 0, screenWidth_ = 0, screenHeight_ = 0;
    int samples_ = 0;
    int wantedSamples_ = -1;
    bool direct_ = true;
    bool software_ = false;
};

}  // namespace siphon
