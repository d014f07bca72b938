#pragma once
// A plain digging volume: it queues every soil marker inside it on its
// chunk, with no look or sound.
#include "engine/core/Behaviour.h"
#include "game/terrain/SoilMarker.h"

namespace siphon {

class Digger_Static : public Behaviour {
  public:
    void OnTriggerStay(Collider* other) override;

  private:
    SoilMarker markers_;
};

}  // namespace siphon
