#pragma once
// A planet's ore progress and its three stars: what the level counts, the
// share collected, which star is due, and how an earned star shows. The
// rewards of each star are the level state's (they reach other parts).
#include <array>

namespace siphon {

class AudioManager;
class GameCanvas;

class LevelProgress {
  public:
    // Ore statistics; progress is CollectedOres / TotalOres.
    int TotalCast = 0;
    int TotalOres = 0;
    int CollectedOres = 0;
    int TotalDigOres = 0;
    int CollectDigOres = 0;
    int TotalBreakOres = 0;
    int CollectBreakOres = 0;
    int DigObjectCount = 0;

    /// Share of the ore `collected` stands for; 0 on a level that counts none.
    float Share(int collected) const;
    float Share() const { return Share(CollectedOres); }
    /// A freed piece, dug out of the soil or broken out of a dig object.
    void CountFreed(bool isDug);
    /// Star k (0..2) shows: on the canvas's bar, or earned in this visit without one.
    bool StarShown(int k, const GameCanvas* canvas) const;
    /// Star k is earned now: the bar shows it, with the star sound.
    void ShowStar(int k, GameCanvas* canvas, AudioManager* audio);
    /// A restored count: the stars it reaches count as earned, with no reward.
    void Load(int collected, const std::array<float, 3>& thresholds);

  private:
    std::array<bool, 3> earned_{};
    bool warnedNoOre_ = false;
};

}  // namespace siphon
