#pragma once
// What the upgrade station needs of the level it stands in, as one small
// interface: each ability's level, cap and price, the cash and the video
// upgrades left, and the upgrade itself. The level state implements it; the
// station's builder sets the link.
#include <vector>

#include "game/economy/Abilities.h"

namespace siphon {

class IUpgradeLevel {
  public:
    virtual ~IUpgradeLevel() = default;
    virtual int LevelOf(Ability ability) const = 0;
    /// The highest level this planet allows.
    virtual int CapOf(Ability ability) const = 0;
    /// Every planet's cap, for where a capped row goes on.
    virtual const std::vector<int>& CapsOf(Ability ability) const = 0;
    /// The price of the next level.
    virtual int PriceOf(Ability ability) const = 0;
    virtual int Cash() const = 0;
    virtual int VideoUpgradesLeft() const = 0;
    /// One level up; isAd: paid by a video, so no cash. Price and cap are the
    /// station's business: this does not check them.
    virtual void Upgrade(Ability ability, bool isAd) = 0;
    /// A video upgrade was granted: one fewer is left on this visit.
    virtual void SpendVideoUpgrade() = 0;
    /// Prices the station's rows again.
    virtual void CheckCosts() = 0;
    /// Shows or hides the game panel's buttons while the popup is open.
    virtual void SetGPButton(bool value) = 0;
};

}  // namespace siphon
