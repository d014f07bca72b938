/*
 * Keeps a sphere's unscaled radius finite and non-negative, reports real changes through
 * ShapeChanged, and works out the scaled radius on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace siphon {
namespace {
constexpr float kMinRadius = 1e-4f;
}  // namespace

SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(ColliderType::Sphere) {
    SetRadius(radius);
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warn("SphereCollider: radius is not finite; kept {}", radius_);
        return;
    }
    radius = std::abs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

Collider::Dims SphereCollider::ScaledDims(Vec3 scale) const {
    Vec3 s = glm::abs(scale);
    Dims d;
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; a zero radius or scale still gives 1e-4.
    d.radius = std::max(radius_ * std::max({s.x, s.y, s.z}), kMinRadius);
    return d;
}

}  // namespace siphon
