#pragma once
// The shop station: a market stall on the planet and its screen of skins,
// vacuums and vehicles (content/assets/shop.json), one tab per kind.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/meta/ShopItem.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class PlayerCtrl;
class Shop;

struct ShopEntry {
    std::string name;
    std::string description;
    int cost = 80;
    bool visibleOnOwned = false;
};

struct ShopCatalog {
    std::vector<ShopEntry> kinds[3];  ///< in ShopItemType order; index = position
};

/// Reads shop.json; a kind that is missing or malformed keeps no entries (logged)
/// and a kind longer than the owned text holds is cut to 11.
ShopCatalog ReadShopCatalog(std::string_view text);

/// The station at `position` with its screen on `canvas` (none without a canvas).
Shop* BuildShopStation(ChunkManager& level, PlayerCtrl* player, GameCanvas* canvas, Vec3 position);

}  // namespace siphon
