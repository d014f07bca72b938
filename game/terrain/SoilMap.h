#pragma once
// A readable RGB texture: the planet's height map (red = soil already gone)
// and its section map (the strongest channel names the section).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace siphon {

class SoilMap {
  public:
    SoilMap() = default;
    SoilMap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    /// Channels 0..1. Coordinates outside the map clamp to its edge, as a
    /// clamped texture reads.
    Vec3 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Vec3 color);
    /// Rows from y = 0 up, three bytes per pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace siphon
