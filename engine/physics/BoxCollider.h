#pragma once
// A box, `size` across in the object's own axes (scaled with the object).
#include "engine/physics/Collider.h"

namespace siphon {

class BoxCollider : public Collider {
  public:
    BoxCollider() : Collider(ColliderType::Box) {}
    explicit BoxCollider(Vec3 size, Vec3 center = Vec3(0.0f));

    Vec3 size() const { return size_; }
    /// Negative sizes count as positive; a zero side is kept just thick enough to collide.
    void SetSize(Vec3 size);

  protected:
    Dims ScaledDims(Vec3 scale) const override;

  private:
    Vec3 size_{1.0f};
};

}  // namespace siphon
