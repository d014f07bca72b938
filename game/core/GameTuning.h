#pragma once
// Designer-tuned numbers of the game that are not formulas or caps, read
// from content/assets/tuning.json into one settings struct. Every field has
// a default and a unit; scene builders hand each component its part, and a
// component built without the asset runs on the defaults. A field that is
// missing, mistyped or out of range keeps its default (logged).
#include <array>
#include <string_view>

namespace siphon {

/// How a formula's value is rounded (CoefSet::GetGeneratedValue's `round` and `factor`).
struct FormulaRounding {
    int round = 10;  ///< the value is a multiple of this
    int factor = 0;  ///< added before rounding
};

/// The player's stack and its timed powers.
struct StackTuning {
    float pickupRadius = 2.0f;     ///< m, the stack's sphere in normal play
    float wideRadius = 5.0f;       ///< m, while the magnet or the black hole runs
    float vacuumBoost = 5.0f;      ///< digging power factor of the sucker boost and the black hole
    float magnetDuration = 10.0f;  ///< s
    float stackBoostDuration = 10.0f;   ///< s
    float suckerBoostDuration = 10.0f;  ///< s
};

struct GameTuning {
    // Stars.
    /// Share of the planet's ore that earns stars 1..3.
    std::array<float, 3> starThresholds{0.5f, 0.75f, 0.98f};
    int secondStarCash = 200;         ///< cash paid with planet 1's second star
    int secondStarCashPerPlanet = 0;  ///< cash more for each planet after the first
    /// What the second star of `planet` (1..) pays.
    int SecondStarCash(int planet) const {
        return secondStarCash + secondStarCashPerPlanet * (planet > 1 ? planet - 1 : 0);
    }

    // Upgrades and rewards.
    int videoUpgradesPerVisit = 3;     ///< upgrades rewarded videos may grant per planet visit
    int freeCoinReward = 10;           ///< coins of the free-coin video
    float interstitialWarmUp = 30.0f;  ///< s after the first planet loads before interstitials

    // How the player's formulas round.
    FormulaRounding vacuumPrice{100, 1};
    FormulaRounding stackPrice{100, 1};
    FormulaRounding speedPrice{10, 0};
    FormulaRounding vacuumPower{1, 0};
    FormulaRounding stackSize{10, 0};
    FormulaRounding walkPush{10, 0};
    // How the workers' and the auto-miner's formulas round.
    FormulaRounding workerPrice{10, 0};
    FormulaRounding workerStack{10, 0};
    FormulaRounding minerPrice{10, 0};
    FormulaRounding minerStorage{10, 0};

    StackTuning stack;

    // The cash conveyor.
    int billValue = 5;        ///< units per cash bill, and what a full bill pays
    float bonusShare = 0.2f;  ///< bonus units per unit sold while the cash bonus runs

    // The bot's campaign.
    /// Game hours in which the campaign's calendar moves on by one day; 0: it stands still.
    float campaignHoursPerDay = 1.0f;
};

/// Reads the fields present in `text` over `out`. False (logged) when the
/// text is not a JSON object; `out` is then left as it was.
bool ParseGameTuning(std::string_view text, GameTuning& out, std::string_view source);

}  // namespace siphon
