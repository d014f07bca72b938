/*
 * Gradient hashes the four lattice corners around a point into slopes and blends them, Fbm layers
 * it at doubling frequencies, and PlanetRng supplies a separate stream of numbers. The noise
 * depends only on seed and position, while each draw from PlanetRng advances its state, so there
 * the order of calls matters.
 */
#include "content/planets/PlanetNoise.h"

#include <cmath>

namespace siphon {
namespace {

// Unsigned arithmetic wraps by definition, so negative cells cast by Corner hash consistently too.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// First and second derivatives vanish at 0 and 1, which hides the cell borders.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float PlanetNoise::Corner(int ix, int iy, float dx, float dy) const {
    // Eight gradient directions are enough for terrain and keep the maths exact.
    static constexpr float kGx[8] = {1, -1, 0, 0, 0.7071f, -0.7071f, 0.7071f, -0.7071f};
    static constexpr float kGy[8] = {0, 0, 1, -1, 0.7071f, 0.7071f, -0.7071f, -0.7071f};
    std::uint32_t h = Hash(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy), seed_);
    return kGx[h & 7] * dx + kGy[h & 7] * dy;
}

float PlanetNoise::Gradient(float x, float y) const {
    // floor keeps cells even below zero: -0.3 lies in cell -1 at offset 0.7.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);
    float n00 = Corner(ix, iy, dx, dy);
    float n10 = Corner(ix + 1, iy, dx - 1.0f, dy);
    float n01 = Corner(ix, iy + 1, dx, dy - 1.0f);
    float n11 = Corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f);
    float a = n00 + u * (n10 - n00);
    float b = n01 + u * (n11 - n01);
    return (a + v * (b - a)) * 1.4142f;
}

float PlanetNoise::Fbm(float x, float y, int octaves) const {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Offsets keep the octaves from lining up at the origin.
        sum += amplitude * Gradient(x + 17.3f * o, y - 9.1f * o);
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
    }
    // Three octaves divide by 1.75; octaves must be at least 1, or this is 0 / 0.
    return sum / norm;
}

std::uint64_t PlanetRng::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float PlanetRng::Uniform() {
    // The top 24 bits fit a float exactly, so rounding cannot reach 1.
    return static_cast<float>(Next() >> 40) / 16777216.0f;
}

}  // namespace siphon
