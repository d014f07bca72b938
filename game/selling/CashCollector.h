#pragma once
// Picks up the loose bonus cash pieces a side level scatters: whatever tagged
// "Cash" enters its trigger volume (on the player's character) is collected.
#include "engine/core/Behaviour.h"

namespace siphon {

/// A loose cash piece that pays when collected.
class ICollectableCash {
  public:
    virtual ~ICollectableCash() = default;
    virtual void Collect() = 0;
};

class CashCollector : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace siphon
