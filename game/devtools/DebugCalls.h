#pragma once
// The debug panel's cheat buttons. They work on the level they were built
// with; a panel without one (a scene that is no planet) only says so.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class ChunkManager;
class Rocket;

class DebugCalls : public Behaviour {
  public:
    static constexpr int kUnlockedLevel = 15;
    static constexpr int kCash = 10000;
    static constexpr int kCoins = 200;

    Ref<ChunkManager> level;  ///< set by the scene builder
    Ref<Rocket> rocket;       ///< the level's rocket pad; set by the scene builder

    /// Opens every planet and has the rocket list them again.
    void UnlockLevels();
    void AddCash();
    void AddCoins();
    /// Leaves for the drop level as if its video had been watched: by rocket
    /// once the road is open, otherwise straight from here and back to this
    /// planet afterwards.
    void BonusLevel();

  private:
    ChunkManager* Level() const;

    bool leaving_ = false;
};

}  // namespace siphon
