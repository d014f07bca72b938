#pragma once
// What the bot sees of the daily reward panel, as a player sees it: with the
// panel open, today's claim button when it takes a tap, else the close button.
#include <optional>

#include "engine/core/Math.h"

namespace siphon {

class GameCanvas;

/// A tap of the bot's reward errands (the daily panel, the museum).
struct RewardTap {
    Vec2 at{0.0f};      ///< screen point to tap
    bool pays = false;  ///< a claim or an assembly, not a step on the way
};

/// The next tap on the open daily reward panel; nothing while it is closed.
std::optional<RewardTap> NextDailyTap(const GameCanvas* canvas);

}  // namespace siphon
