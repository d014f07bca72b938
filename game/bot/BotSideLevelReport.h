#pragma once
// The bot's progress line while it plays the drop level or a dungeon: the
// scene on screen and the cash counter it shows, in the same form as a
// planet's line, so a run's log follows the player in and out of them.
#include <optional>
#include <string>

namespace siphon {

/// "planet <scene> | cash <counter> | side level", or nothing while no side
/// level's counter is on screen.
std::optional<std::string> SideLevelReportLine();

}  // namespace siphon
