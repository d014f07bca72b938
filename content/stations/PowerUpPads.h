#pragma once
// The planet's power-up pads, built under the save manager's power-up node so
// that a used pad stays gone after a restore: the three boost pads at the
// generator's "PowerUp" clearings and the bomb pickups at its "BombPickup"
// spots; beside them the tool pads at its "ToolPad" spots (extra dynamite,
// black hole, jetpack, drone, in that order) and the bomb the bomb button
// drops.
#include <vector>

#include "content/stations/ToolPads.h"

namespace siphon {

class BoostPad;
class BombCollectable;
class ChunkManager;
class ExtraDynamiteManager;
class ExtraDynamiteTrigger;
class GameCanvas;
class SaveDataManager;
struct PlanetData;
struct PlanetStations;
struct PlayerRig;

struct PowerUpPads {
    std::vector<BoostPad*> boosts;  ///< gun boost, magnet, stack boost, as the spots allow
    ExtraDynamiteManager* extraDynamiteManager = nullptr;
    ExtraDynamiteTrigger* extraDynamite = nullptr;
    std::vector<BombCollectable*> bombs;
    ToolPads tools;  ///< black hole, jetpack, drone
};

PowerUpPads AddPowerUpPads(ChunkManager& level, const PlanetData* planet, const PlayerRig& rig,
                           const PlanetStations& stations, GameCanvas* canvas,
                           SaveDataManager& save);

}  // namespace siphon
