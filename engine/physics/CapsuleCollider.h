#pragma once
// A capsule: `height` from end to end along one of the object's axes, with
// hemispherical caps of `radius`.
#include "engine/physics/Collider.h"

namespace siphon {

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderType::Capsule) {}
    CapsuleCollider(float radius, float height, int direction = 1, Vec3 center = Vec3(0.0f));

    float radius() const { return radius_; }
    float height() const { return height_; }
    /// The axis the capsule runs along: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void SetRadius(float radius);
    /// A height below twice the radius makes a sphere.
    void SetHeight(float height);
    /// Values outside 0..2 are logged and ignored.
    void SetDirection(int direction);

  protected:
    Dims ScaledDims(Vec3 scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace siphon
