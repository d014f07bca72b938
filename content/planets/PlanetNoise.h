#pragma once
// Seeded noise and random numbers for planet generation. Both are plain
// integer hashes, so a seed gives the same planet on every machine and run.
#include <cstdint>

namespace siphon {

class PlanetNoise {
  public:
    explicit PlanetNoise(std::uint32_t seed) : seed_(seed) {}
    /// Gradient noise, about -1..1, smooth, one feature per unit.
    float Gradient(float x, float y) const;
    /// Octaves of gradient noise, normalised to about -1..1.
    float Fbm(float x, float y, int octaves = 4) const;

  private:
    float Corner(int ix, int iy, float dx, float dy) const;
    std::uint32_t seed_;
};

/// SplitMix64: tiny, fast and with no implementation-defined steps.
class PlanetRng {
  public:
    explicit PlanetRng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    /// Uniform in [0, 1).
    float Uniform();
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

  private:
    std::uint64_t state_;
};

}  // namespace siphon
