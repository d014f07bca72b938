#pragma once
// The game's random numbers: one seedable generator (--seed) so that a run
// can be repeated.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace siphon {

class Random {
  public:
    static void InitState(std::uint32_t seed);
    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    /// Point inside the unit sphere.
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static Quat rotation();

  private:
    static std::mt19937& Engine();
};

}  // namespace siphon
