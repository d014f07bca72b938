#pragma once
// The pet station: a kennel on the planet and its popup of two slots and the
// pets to put in them (content/assets/pets.json). The station stands hidden,
// a bare base in its place, until the tutorials bring it out; until then no
// pet follows the player.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/meta/PetInfo.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class GameObject;
class PetController;
class PlayerCtrl;

/// Reads pets.json into the station's pet list, models included; an entry
/// with a bad bonus or percentage is logged and left out.
std::vector<PetInfo> ReadPets(std::string_view text);

struct PetStationParts {
    PetController* station = nullptr;   ///< hidden until earned
    GameObject* placeholder = nullptr;  ///< the bare base shown in its place
};

PetStationParts BuildPetStation(ChunkManager& level, PlayerCtrl* player, GameCanvas* canvas,
                                Vec3 position);

}  // namespace siphon
