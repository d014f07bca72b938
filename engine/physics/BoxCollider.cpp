/*
 * Turns a box's size and its object's scale into the half sizes used for collision.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace siphon {
namespace {
// Thinnest box side that still collides (Bullet needs some thickness).
constexpr float kMinHalf = 1e-4f;
}  // namespace

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(ColliderType::Box) {
    SetSize(size);
    SetCenter(center);
}

void BoxCollider::SetSize(Vec3 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) {
        Log::Warn("BoxCollider: size is not finite; kept the old one");
        return;
    }
    // Storing the absolute value means a mirrored size gives the same box.
    size_ = glm::abs(size);
    ShapeChanged();
}

Collider::Dims BoxCollider::ScaledDims(Vec3 scale) const {
    Dims d;
    // Size 1 at scale -2 gives half 1; a zero side becomes kMinHalf.
    d.half = glm::max(size_ * glm::abs(scale) * 0.5f, Vec3(kMinHalf));
    return d;
}

}  // namespace siphon
