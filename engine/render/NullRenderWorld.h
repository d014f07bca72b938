#pragma once
// The headless backend: no window, no GL, nothing drawn. Components (cameras,
// particles, meshes) keep working above it.
#include "engine/render/RenderWorld.h"

namespace siphon {

class NullRenderWorld : public RenderWorld {
  public:
    const char* ServiceName() const override { return "NullRenderWorld"; }
    bool drawsPixels() const override { return false; }
    std::vector<std::uint8_t> ReadPixels(int, int, int, int) const override { return {}; }
    bool WriteScreenshot(const std::filesystem::path& path) const override;
};

}  // namespace siphon
