#pragma once
// Sanitising of the numbers that game code hands to sound: a volume or pitch
// that is out of range or not a number must never reach the mixer.
#include <algorithm>
#include <cmath>

namespace siphon {

constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;

/// 0..1; not a number reads as 0.
inline float SanitizeGain(float gain) {
    return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
}

/// kMinPitch..kMaxPitch; not a number reads as 1 (reversed playback is not supported).
inline float SanitizePitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace siphon
