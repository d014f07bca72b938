#pragma once
// Starts a dungeon: reports it and lifts the loading cover a second later.
// The dungeon's level state is marked as a dungeon, so it sets up no
// terrain progress and never saves the planet file.
#include "engine/core/Behaviour.h"

namespace siphon {

class DungeonManager : public Behaviour {
  public:
    void Start() override;
};

}  // namespace siphon
