#pragma once
// The highest level at which each upgrade can still be bought, per planet
// (content/assets/levellimits.json). Arrays are indexed by planet number;
// index 0 is not used.
#include <string>
#include <string_view>
#include <vector>

namespace siphon {

struct LevelLimits {
    std::vector<int> pVaccumLimits;
    std::vector<int> pStackLimits;
    std::vector<int> pSpeedLimits;
    std::vector<int> amSpeedLimits;
    std::vector<int> amStackLimits;
    std::vector<int> W1Limits;
    std::vector<int> W2Limits;

    /// The entry for `planet`; an index outside the array reads its last
    /// entry (0 for an empty array), with a log line naming `what`.
    static int At(const std::vector<int>& limits, int planet, const char* what);

    /// Every array long enough for `planets` planets, each cap kFallbackCap.
    static LevelLimits Fallback(int planets);
    static constexpr int kFallbackCap = 100;
};

/// Reads the arrays by name. A missing or badly typed array, or one shorter
/// than planets + 1 entries, is filled up with its last entry (or the
/// fallback cap) and logged; a text that does not parse gives Fallback().
LevelLimits ParseLevelLimits(std::string_view text, int planets, const std::string& source);

}  // namespace siphon
