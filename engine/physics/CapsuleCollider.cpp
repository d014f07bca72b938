/*
 * Checks and stores a capsule's measures, and turns them into scaled ones on request. A refused
 * value leaves the old one in place, and an accepted one reports a shape change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace siphon {
namespace {
constexpr float kMinRadius = 1e-4f;
}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vec3 center)
    : Collider(ColliderType::Capsule) {
    SetRadius(radius);
    SetHeight(height);
    SetDirection(direction);
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warn("CapsuleCollider: radius is not finite; kept {}", radius_);
        return;
    }
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height)) {
        Log::Warn("CapsuleCollider: height is not finite; kept {}", height_);
        return;
    }
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warn("CapsuleCollider: direction {} is not 0, 1 or 2; kept {}", direction, direction_);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

Collider::Dims CapsuleCollider::ScaledDims(Vec3 scale) const {
    Vec3 s = glm::abs(scale);
    float along = s[direction_];
    // The two other axes, wrapping round: direction 2 reads 0 and 1. The larger scale wins, since
    // the cross-section stays round.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    Dims d;
    d.axis = direction_;
    d.radius = std::max(radius_ * across, kMinRadius);
    // Height includes both caps, so the radius comes off: height 2 and radius 0.5 leave 0.5.
    // Height 0.6 would give -0.2 and is held at 0, a sphere.
    d.halfHeight = std::max(0.0f, height_ * along * 0.5f - d.radius);
    return d;
}

}  // namespace siphon
