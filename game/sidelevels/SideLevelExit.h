#pragma once
// A side level's way in and out of the progression, shared by every side
// level. At its first frame it tells analytics which side level started and
// lifts the loading cover a moment later; on leaving it stores the cash and
// coins earned, tells analytics, and once the exit sequence has played the
// current planet loads again behind the "levelEnd" interstitial. A side level
// never moves the current planet: from a planet's gate the player comes back
// to that planet, from the rocket to the planet the rocket was flying to.
// Should the app go away meanwhile, what was earned so far is stored too.
// The bonus levels, the drop level and the dungeons all go home this way.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/sidelevels/SideLevelEarnings.h"

namespace siphon {

class ChunkManager;

class SideLevelExit : public Behaviour {
  public:
    Ref<ChunkManager> level;  ///< the side level's level state, whose currencies go home
    /// The level has no level state and stores its own counters as they change
    /// (the drop level); there is nothing left to store on the way out.
    bool storesOwnCounters = false;
    std::string levelType;    ///< as analytics names it: "bonus", "bonus2" or "dungeon"
    float coverDelay = 1.0f;  ///< s after the start before the loading cover lifts

    /// The side level runs: `id` is its number in its rotation (bonus level 1 or 2, ...).
    void Begin(int id);
    /// Leaves once: `delay` s later the current planet loads. False (and nothing
    /// stored) without the application core, or when it has left already.
    bool Leave(float delay);

    bool begun() const { return begun_; }
    bool left() const { return left_; }
    int levelID() const { return levelID_; }
    const SideLevelEarnings& earnings() const { return earnings_; }

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void StoreWhileRunning();

    SideLevelEarnings earnings_;
    int levelID_ = 0;
    bool begun_ = false;
    bool left_ = false;
};

}  // namespace siphon
