#pragma once
// Colours are linear RGBA in 0..1; multiplying two colours tints one by the other.
#include <cstdint>

#include "engine/core/Math.h"

namespace siphon {

using Color = Vec4;

namespace colors {
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

/// 0xRRGGBB with an alpha, for authored palettes.
constexpr Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            alpha};
}

}  // namespace siphon
