#pragma once
// A ball of `radius` around the centre; the object's largest scale axis scales it.
#include "engine/physics/Collider.h"

namespace siphon {

class SphereCollider : public Collider {
  public:
    SphereCollider() : Collider(ColliderType::Sphere) {}
    explicit SphereCollider(float radius, Vec3 center = Vec3(0.0f));

    float radius() const { return radius_; }
    /// May change while running (a pickup sphere grows for a magnet); the new
    /// size counts from the next physics step.
    void SetRadius(float radius);

  protected:
    Dims ScaledDims(Vec3 scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace siphon
