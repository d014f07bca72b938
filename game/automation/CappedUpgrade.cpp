/*
 * Finds the planet that lifts a cap and looks up caps by planet index.
 */
#include "game/automation/CappedUpgrade.h"

#include <algorithm>

namespace siphon {

// With limits {3, 5, 8}, curLevel 0 and level 6, the search starts at 1, passes 5 and stops at 8:
// "Upgrade in Planet 2".
std::string CappedUpgrade::NextPlanetNotice(const std::vector<int>& limits, int curLevel) const {
    std::size_t j = static_cast<std::size_t>(std::max(curLevel + 1, 0));
    while (j < limits.size() && limits[j] < level) ++j;
    if (j >= limits.size()) return "No More Upgrades";
    return "Upgrade in Planet " + std::to_string(j);
}

int PlanetCap(const std::vector<int>& limits, int planet) {
    if (planet < 0 || static_cast<std::size_t>(planet) >= limits.size()) return 0;
    return limits[static_cast<std::size_t>(planet)];
}

}  // namespace siphon
