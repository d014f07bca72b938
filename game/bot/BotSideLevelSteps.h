#pragma once
// What the bot's side-level errands share: where the character stands on
// screen and in the world, walking it towards a point, and tapping a button
// by its name when it shows.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace siphon {

class BotThumb;
class PlayerCtrl;

struct SideLevelSight {
    PlayerCtrl* player = nullptr;
    Vec3 feet{0.0f};  ///< the body's position
};

/// The character, if one is on screen.
std::optional<SideLevelSight> LookAtCharacter();
/// Steers the character straight at `target` (over the floor); false once within `reach`.
bool WalkToward(BotThumb& thumb, const SideLevelSight& sight, Vec3 target, float reach);
/// Taps the shown, usable button of that name; false when there is none.
bool TapButton(BotThumb& thumb, std::string_view name);
/// Feeds the thumb for this frame: the joystick of the screen, the character's point.
void FeedThumb(BotThumb& thumb, const SideLevelSight* sight);

}  // namespace siphon
