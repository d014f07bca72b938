#include "engine/render/Bounds.h"

#include <cmath>

namespace siphon {

bool Bounds::Contains(Vec3 p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::Encapsulate(Vec3 p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // The extents of a rotated box are the absolute matrix times the old extents.
    Vec3 c = Vec3(m * Vec4(center, 1.0f));
    glm::mat3 a(m);
    for (int col = 0; col < 3; ++col) a[col] = glm::abs(a[col]);
    return {c, a * extents};
}

}  // namespace siphon
