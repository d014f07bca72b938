#pragma once
// The OpenGL 3.3 backend: draws every enabled camera, then the interface
// through Dear ImGui: the canvases behind, developer windows in front. Needs a current GL
// context for its whole life; the platform's window provides it and presents
// the frame at the start of the next one, so the last frame can still be read.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/GraphicsSettings.h"
#include "engine/render/ImGuiHost.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlFrameFences.h"

namespace siphon {

class CanvasDrawer;
class GlSceneRenderer;
class GlSceneTarget;

class GlRenderWorld : public RenderWorld {
  public:
    GlRenderWorld();
    ~GlRenderWorld() override;

    /// False, with one log line, when the context is too old or the shaders fail.
    bool Init();

    const char* ServiceName() const override { return "GlRenderWorld"; }
    bool drawsPixels() const override { return true; }
    /// Draws one frame; first waits while two frames are still in the driver.
    void Render() override;
    std::size_t framesInFlight() const { return frames_.inFlight(); }

    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) const override;
    bool WriteScreenshot(const std::filesystem::path& path) const override;
    /// Writes the last frame to `path` when this backend shuts down (--screenshot).
    void SetScreenshotOnExit(std::filesystem::path path) { exitScreenshot_ = std::move(path); }

    ImGuiHost& imgui() { return *imgui_; }

    /// Antialiasing and resolution of the scene, from the next frame on.
    GraphicsSettings graphics;
    /// The samples per pixel the scene was last drawn with (0: none).
    int sceneSamples() const;
    /// Whether the last frame's scene went through the edge filter instead.
    bool sceneEdgeFiltered() const;

  private:
    std::shared_ptr<int> context_;  // expires before the GL context goes
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<GlSceneTarget> target_;
    std::unique_ptr<ImGuiHost> imgui_;
    std::unique_ptr<CanvasDrawer> canvas_;
    GlFrameFences frames_{2};  ///< at most two frames in flight in the driver
    std::filesystem::path exitScreenshot_;
    bool drewFrame_ = false;
    bool reportedGlError_ = false;
};

}  // namespace siphon
