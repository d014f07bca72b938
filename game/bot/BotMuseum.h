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
    /// Seconds a tap on the museum button has to open the museum; after that
    /// the button is left alone for kRestSeconds, as a thumb would give up on
    /// a button that does not answer (another panel in front of it, say).
    static constexpr float kOpenSeconds = 3.0f;
    static constexpr float kRestSeconds = 60.0f;

    /// The next tap of a visit at game time `now`; nothing when there is none
    /// to make. The museum is opened only when `mayOpen`; once open, the visit
    /// is seen through.
    std::optional<RewardTap> NextTap(const GameCanvas* canvas, bool mayOpen, float now);

  private:
    enum class Sweep { ToFirst, ToLast };
    Sweep sweep_ = Sweep::ToFirst;
    float openAskedAt_ = -1.0f;  ///< when the museum button was first tapped; -1: not waiting
    float restUntil_ = -1.0f;
};

}  // namespace siphon
