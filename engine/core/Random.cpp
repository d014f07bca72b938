/*
 * Draws all its values from one shared Mersenne Twister, so a run repeats only with the same seed
 * and the same order of calls. Without InitState the fixed starting seed applies.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace siphon {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without advancing the generator; the distribution itself requires
    // ordered bounds.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 bits: every result is an exact float in [0, 1].
    return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}

Vec3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are drawn again, which keeps the density even. About
    // 52% are kept, so the number of draws varies.
    while (true) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    while (true) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quat Random::rotation() {
    // Uniform over the sphere of unit quaternions.
    float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    // As a * a + b * b = 1, the four parts form a unit quaternion.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(
        Quat(a * std::cos(u2), a * std::sin(u2), b * std::cos(u3), b * std::sin(u3)));
}

}  // namespace siphon
