#pragma once
// An axis-aligned box in world space, kept as its two corners.
#include "engine/core/Math.h"

namespace siphon {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }  ///< half the size along each axis
    Vec3 size() const { return max - min; }
    bool Contains(Vec3 p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
    bool Intersects(const Aabb& o) const {
        return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
    }
};

}  // namespace siphon
