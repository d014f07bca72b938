#pragma once
// What the bot sees of the quests on a level's canvas, as a player sees it:
// the badge on the quest button and, with the panel open, the rows whose claim
// button takes a tap and the marks on the tabs.
#include <optional>

#include "engine/core/Math.h"

namespace siphon {

class GameCanvas;

struct QuestTap {
    enum class Kind { Open, Claim, Tab, Close };
    Kind kind = Kind::Open;
    Vec2 at{0.0f};  ///< screen point to tap
};

/// The next tap towards a quest reward: a claim button in view, the other tab
/// while its mark shows, the close button once nothing in reach is left, or
/// the quest button while its badge is lit. Nothing when no reward waits and
/// the panel is closed.
std::optional<QuestTap> NextQuestTap(const GameCanvas* canvas);

}  // namespace siphon
