/*
 * Keeps each pixel as three bytes in one row-by-row array and converts to and from 0..1 floats in
 * the accessors.
 */
#include "game/terrain/SoilMap.h"

#include <algorithm>
#include <cmath>

namespace siphon {
namespace {

// Rounds instead of truncating: 0.5 becomes 128, which reads back as about 0.502.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The array is sized from the clamped members, so a negative size gives an empty map.
SoilMap::SoilMap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 3, 0) {}

Vec3 SoilMap::GetPixel(int x, int y) const {
    if (empty()) return Vec3(0.0f);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
}

void SoilMap::SetPixel(int x, int y, Vec3 color) {
    // Unlike a read, a write outside the map is dropped, so it cannot overwrite edge pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
}

}  // namespace siphon
