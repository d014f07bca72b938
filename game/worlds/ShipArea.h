#pragma once
// The base area around the landing site. Walking out of it asks for an
// interstitial six seconds later; walking out again restarts the wait, so
// two quick exits make one request.
#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace siphon {

class ShipArea : public Behaviour {
  public:
    static constexpr float kDelay = 6.0f;  ///< s of game time after the exit

    void OnTriggerExit(Collider* other) override;

  private:
    Task AskLater();

    Coroutine co;
};

}  // namespace siphon
