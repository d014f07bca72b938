/*
 * Turns the configured mode text into a backend the caller owns. The match is exact, so "House"
 * logs a warning and gets the backend without advertisements.
 */
#include "game/publisher/AdBackend.h"

#include "engine/core/Log.h"
#include "game/publisher/HouseAdsBackend.h"
#include "game/publisher/ScriptedAdsBackend.h"

namespace siphon {

std::unique_ptr<AdBackend> MakeAdBackend(std::string_view mode) {
    if (mode == "house") return std::make_unique<HouseAdsBackend>();
    if (mode == "scripted") return std::make_unique<ScriptedAdsBackend>();
    if (mode != "none") Log::Warn("Unknown advertisement mode \"{}\"; showing none", mode);
    return std::make_unique<NoAdsBackend>();
}

}  // namespace siphon
