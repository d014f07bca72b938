#pragma once
// A loose bonus cash bill lying in a side level. The player's cash collector
// picks it up on touch: the bill loses its collider and body at once, so it is
// collected only once, flies to the cash counter on screen for a second and
// then pays its value and goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "game/core/Link.h"
#include "game/core/Payees.h"
#include "game/selling/CashCollector.h"
#include "game/terrain/TerrainLevel.h"

namespace siphon {

class BonusCash : public Behaviour, public ICollectableCash {
  public:
    static constexpr float kCounterDepth = 18.0f;  ///< m into the screen, under the counter
    static constexpr float kFlight = 1.0f;         ///< s from the touch to the counter

    int cashValue = 1;          ///< cash paid on collection
    Link<ICashPayee> payee;     ///< what the bill pays
    Link<ITerrainLevel> level;  ///< where the cash counter sits on screen

    void Collect() override;
    bool collected() const { return collected_; }
    bool paid() const { return paid_; }

  private:
    Task Fly();

    bool collected_ = false;
    bool paid_ = false;
};

}  // namespace siphon
