#pragma once
// The bot's visits to the museum, seen and done as a player would: when the
// museum button shows the badge of a new find it opens the museum, turns the
// carousel to the first fossil and on to the last ("Fossil 3 of 7" says where
// it is), assembles every fossil whose assemble button shows on the way, and
// goes back to the planet.
#include <optional>

#include "game/bot/BotDaily.h"

namespace siphon {

class GameCanvas;

class BotMuseum {
  public:
    /// The next tap of a visit; nothing when there is none to make. The museum
    /// is opened only when `mayOpen`; once open, the visit is seen through.
    std::optional<RewardTap> NextTap(const GameCanvas* canvas, bool mayOpen);

  private:
    enum class Sweep { ToFirst, ToLast };
    Sweep sweep_ = Sweep::ToFirst;
};

}  // namespace siphon
