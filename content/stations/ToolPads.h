#pragma once
// The re-usable tools beside the extra dynamite: the black hole, the jetpack
// and the drone, each a pad at one of the generator's "ToolPad" spots with
// its manager, the tool's vacuum on the character and its timer on the
// canvas. The black-hole pad stands hidden, a bare base in its place, until
// the tutorials bring it out.
namespace siphon {

class BlackHoleManager;
class BlackHoleTrigger;
class ChunkManager;
class Drone;
class GameCanvas;
class GameObject;
class JetPackManager;
class JetPackTrigger;
class SaveDataManager;
class Transform;
struct PlanetSpot;
struct PlanetStations;
struct PlayerRig;

struct ToolPads {
    BlackHoleManager* blackHoleManager = nullptr;
    BlackHoleTrigger* blackHole = nullptr;
    GameObject* blackHoleMarker = nullptr;  ///< stands where the black-hole pad will
    JetPackManager* jetPackManager = nullptr;
    JetPackTrigger* jetPack = nullptr;
    Drone* drone = nullptr;
};

/// The managers always (so the keys and the save find them); each pad only
/// when its spot is given.
ToolPads AddToolPads(ChunkManager& level, const PlayerRig& rig, const PlanetStations& stations,
                     GameCanvas* canvas, SaveDataManager& save, Transform& managers,
                     Transform& pads, const PlanetSpot* blackHoleSpot,
                     const PlanetSpot* jetPackSpot, const PlanetSpot* droneSpot);

}  // namespace siphon
