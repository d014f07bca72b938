#pragma once
// A fossil part under the soil. It is found for the museum once no soil
// marker covers it any more and the player stands on it; a part found before
// is gone from the planet on every later visit.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/terrain/TerrainLevel.h"

namespace siphon {

class GameObject;

class Fossil : public Behaviour {
  public:
    Ref<GameObject> Object;     ///< the model handed to the level state when found
    int fossilIndex = 0;        ///< which fossil (museum item)
    int fossilPart = 0;         ///< which of its three parts, 0-based
    Link<ITerrainLevel> level;  ///< shown the find; the scene builder sets it

    void Start() override;
    void OnTriggerStay(Collider* other) override;
    void LateUpdate() override;

  private:
    void Found();

    int points = 0;          ///< soil markers touching it since the last frame
    bool hasPlayer = false;  ///< the player touched it since the last frame
};

}  // namespace siphon
