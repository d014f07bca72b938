/*
 * Formats seconds as minutes and seconds, rounded down; negative or non-finite input reads "0:00",
 * and an hour reads "60:00".
 */
#include "game/powerups/CoolDownText.h"

#include <fmt/format.h>

#include <cmath>

namespace siphon {

std::string CoolDownText(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return fmt::format("{}:{:02d}", minutes, rest);
}

}  // namespace siphon
