#pragma once
// The pile gives a little under each piece that lands on it: when the top
// piece reaches its slot, the stack anchor dips and springs back. Visual
// only; the count and the slots are the stack's own.
#include "engine/core/Behaviour.h"

namespace siphon {

class StackBounce : public Behaviour {
  public:
    float depth = 0.06f;    ///< m the pile dips under a landing piece
    float seconds = 0.18f;  ///< s to spring back
    float landedWithin = 0.03f;  ///< m from its slot where a flying piece counts as landed

    void Start() override;
    void LateUpdate() override;

  private:
    Vec3 rest_{0.0f};
    int landed_ = 0;
    float t_ = -1.0f;  // s since the last landing; below 0 at rest
};

}  // namespace siphon
