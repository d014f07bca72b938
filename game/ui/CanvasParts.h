#pragma once
// What the level's canvas needs of the level and what it offers the core, as
// small interfaces; the scene builder links them.
#include <string>

#include "engine/core/Math.h"

namespace siphon {

/// The level's bomb stock, as the canvas's bomb button spends it.
class IBombStock {
  public:
    virtual ~IBombStock() = default;
    /// Drops one bomb at the player; the stock left, as the button shows it.
    virtual std::string SpawnBomb() = 0;
};

/// The coin fly effect of the level's canvas.
class ICoinBurst {
  public:
    virtual ~ICoinBurst() = default;
    virtual void Play() = 0;
};

/// The selling conveyor's extra bills, switched by the cash-bonus button.
class ICashBonusConveyor {
  public:
    virtual ~ICashBonusConveyor() = default;
    virtual void SetHasBonus(bool on) = 0;
};

/// Cash bills seen flying from the world into the cash counter.
class ICashFlight {
  public:
    virtual ~ICashFlight() = default;
    /// A bill leaves this screen point and lands in the counter `seconds`
    /// later. False when too many fly already: the caller shows its own.
    virtual bool BillFlies(Vec2 fromPixel, float seconds) = 0;
};

}  // namespace siphon
