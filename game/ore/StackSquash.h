#pragma once
// A piece that lands on the pile squashes and springs back to its shape: when
// the top piece reaches its slot it flattens for a moment. Visual only; the
// anchor, the count and the slots stay the stack's own, and a piece taken
// away mid-squash gets its shape back at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class StackSquash : public Behaviour {
  public:
    float amount = 0.35f;        ///< share of its height a landing piece loses at first
    float seconds = 0.2f;        ///< s to spring back
    float landedWithin = 0.03f;  ///< m from its slot where a flying piece counts as landed

    void LateUpdate() override;
    void OnDisable() override { Finish(); }

  private:
    void Finish();

    Ref<GameObject> piece_;
    Vec3 shape_{1.0f};  // the piece's own scale
    int landed_ = 0;
    float t_ = 0.0f;
};

}  // namespace siphon
