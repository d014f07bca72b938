#pragma once
// An axis-aligned box, kept as centre and half size as editors show it.
#include "engine/core/Math.h"

namespace siphon {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  ///< half the size along each axis

    static Bounds FromMinMax(Vec3 min, Vec3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(Vec3 p) const;
    void Encapsulate(Vec3 p);
    /// The box around this one after `m` (a world matrix) moved it.
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace siphon
