#pragma once
// The bot's errand in a dungeon: it digs the treasures it sees open, bumps
// into the coins lying about, then walks to the exit portal and returns
// through its popup. While the camera shows the vault it waits.
#include "engine/core/Ref.h"

namespace siphon {

class BotThumb;
class DungeonPortal;

class BotDungeon {
  public:
    static constexpr float kGiveUpAfter = 120.0f;  ///< s in the dungeon before it heads out anyway

    /// Plays this frame when a dungeon is on screen; false elsewhere.
    bool Play(BotThumb& thumb);

  private:
    Ref<DungeonPortal> exit_;
    float enteredAt_ = -1.0f;
};

}  // namespace siphon
