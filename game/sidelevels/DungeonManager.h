#pragma once
// Starts a dungeon: its way home reports it and lifts the loading cover a
// second later. The dungeon's level state is marked as a dungeon, so it sets
// up no terrain progress and never saves the planet file; its coins go home
// through the same way, also when the app goes away mid-dungeon.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class SideLevelExit;

class DungeonManager : public Behaviour {
  public:
    Ref<SideLevelExit> way;

    /// The dungeon the core loaded last, 1..3 (the stored one without a core).
    static int CurrentDungeon();

    void Start() override;
};

}  // namespace siphon
