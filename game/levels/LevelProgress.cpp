/*
 * Keeps a level's ore count and its earned stars: CountFreed adds pieces one at a time, Load sets
 * a restored count, and both leave CollectedOres for Share to divide by the total.
 */
#include "game/levels/LevelProgress.h"

#include "engine/core/Log.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {

float LevelProgress::Share(int collected) const {
    if (TotalOres <= 0) {
        // Every level has ore; a scene without any shows no progress instead of
        // dividing by zero and handing out every star.
        return 0.0f;
    }
    // Both sides are cast first, as whole-number division would give 0 for 30 of 40 instead of
    // 0.75.
    return static_cast<float>(collected) / static_cast<float>(TotalOres);
}

void LevelProgress::CountFreed(bool isDug) {
    ++CollectedOres;
    if (isDug)
        ++CollectDigOres;
    else
        ++CollectBreakOres;
    if (TotalOres <= 0 && !warnedNoOre_) {
        warnedNoOre_ = true;
        Log::Warn("A piece was freed on a level that counts no ore; progress stays at 0");
    }
}

bool LevelProgress::StarShown(int k, const GameCanvas* canvas) const {
    if (k < 0 || k > 2) return false;
    // The bar's own answer wins over earned_, which decides only without a canvas or when the bar
    // gives none.
    if (canvas)
        if (auto shown = canvas->StarOnBar(k)) return *shown;
    return earned_[static_cast<std::size_t>(k)];
}

void LevelProgress::ShowStar(int k, GameCanvas* canvas, AudioManager* audio) {
    if (k < 0 || k > 2) return;
    earned_[static_cast<std::size_t>(k)] = true;
    if (canvas) canvas->ShowStar(k);
    if (audio) audio->StarActivated();
}

void LevelProgress::Load(int collected, const std::array<float, 3>& thresholds) {
    CollectedOres = collected;
    const float p = Share(collected);
    // Stars are only switched on here, so a lower restored count does not clear one already
    // earned.
    for (std::size_t k = 0; k < thresholds.size(); ++k)
        if (p >= thresholds[k]) earned_[k] = true;
}

}  // namespace siphon
