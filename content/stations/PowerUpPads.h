#pragma once
// The planet's power-up pads, built under the save manager's power-up node so
// that a used pad stays gone after a restore: the three boost pads at the
// generator's "PowerUp" clearings, the extra-dynamite pad and the bomb
// pickups at its "ToolPad" and "BombPickup" spots, and the bomb the bomb
// button drops.
#include <vector>

namespace siphon {

class BoostPad;
class BombCollectable;
class ChunkManager;
class ExtraDynamiteManager;
class ExtraDynamiteTrigger;
class GameCanvas;
class SaveDataManager;
class Stacker;
struct PlanetData;

struct PowerUpPads {
    std::vector<BoostPad*> boosts;  ///< gun boost, magnet, stack boost, as the spots allow
    ExtraDynamiteManager* extraDynamiteManager = nullptr;
    ExtraDynamiteTrigger* extraDynamite = nullptr;
    std::vector<BombCollectable*> bombs;
};

PowerUpPads AddPowerUpPads(ChunkManager& level, const PlanetData* planet, Stacker* stacker,
                           GameCanvas* canvas, SaveDataManager& save);

}  // namespace siphon
