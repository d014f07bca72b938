#pragma once
// The render service under the scene's cameras and renderers. The GL backend
// draws them; the null backend (headless runs) draws nothing while the
// components keep working.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/EngineService.h"

namespace siphon {

/// What the last frame cost the renderer; totals count since the backend started.
struct RenderStats {
    int drawCalls = 0;
    int instancedBatches = 0;  ///< draws of more than one renderer at once
    int renderersDrawn = 0;
    int renderersCulled = 0;  ///< outside every camera's view
    int particlesDrawn = 0;
    int meshPositionUploads = 0;  ///< meshes whose positions went to the GPU this frame
    int meshFullUploads = 0;      ///< meshes uploaded whole this frame
    std::int64_t totalPositionUploads = 0;
    std::int64_t totalFullUploads = 0;
};

class RenderWorld : public EngineService {
  public:
    RenderWorld();
    ~RenderWorld() override;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    static RenderWorld* Instance() { return instance_; }

    /// False for the null backend.
    virtual bool drawsPixels() const = 0;
    const RenderStats& stats() const { return stats_; }

    /// Called every frame between the canvas and the end of the interface
    /// frame, for Dear ImGui windows (the developer overlay). Returns an id.
    int AddInterfaceHook(std::function<void()> hook);
    void RemoveInterfaceHook(int id);

    /// RGBA rows of the last drawn frame, bottom row first (screen
    /// coordinates); empty when nothing can be read.
    virtual std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) const = 0;
    /// Writes the last drawn frame as a PNG, atomically. False (with a log
    /// line) when there is no frame or the file cannot be written.
    virtual bool WriteScreenshot(const std::filesystem::path& path) const = 0;

  protected:
    void RunInterfaceHooks();
    RenderStats stats_;

  private:
    static RenderWorld* instance_;
    struct Hook {
        int id;
        std::function<void()> call;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
};

}  // namespace siphon
