#pragma once
// The rules every capped upgrade row of a station follows: a row is capped
// once its level passes this planet's cap, can be bought when it is not and
// the price is in the wallet, and a capped row names the first later planet
// that lets it go on.
#include <string>
#include <vector>

namespace siphon {

struct CappedUpgrade {
    int level = 1;
    int cap = 0;    ///< the highest level still bought on this planet
    int price = 0;  ///< cash for the next level

    bool capped() const { return level > cap; }
    bool buyable(int cash) const { return !capped() && price <= cash; }
    /// "Upgrade in Planet N" for the first planet after `curLevel` whose cap reaches the
    /// level, or "No More Upgrades".
    std::string NextPlanetNotice(const std::vector<int>& limits, int curLevel) const;
};

/// The planet's cap in a limits array, 0 for a planet beyond it.
int PlanetCap(const std::vector<int>& limits, int planet);

}  // namespace siphon
