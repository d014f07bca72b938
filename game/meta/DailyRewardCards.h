#pragma once
// The week of daily login rewards as authored (content/assets/daily_rewards.json):
// seven cards, each a reward and the coins it pays instead once its special
// reward has been given or the week is a later one.
#include <string>
#include <string_view>
#include <vector>

namespace siphon {

/// What a card gives. The names are read from the cards' file.
enum class RewardType { Coin = 0, Skin = 1, Vacuum = 2, Vechile = 3, Fossil = 4 };

struct DailyRewardCard {
    RewardType type = RewardType::Coin;
    /// Coins for a coin card, the item index for a shop item, "3-1" (fossil 3, part 1) for a
    /// fossil part.
    std::string Value = "50";
    std::string fallBackValue = "50";  ///< the coins paid instead
};

inline constexpr int kDailyCards = 7;

/// Whether `value` is something a card of `type` can give.
bool DailyRewardValueValid(RewardType type, std::string_view value);

/// The seven cards of `json`. A card whose reward cannot be given becomes a
/// coin card of its fallback, a bad fallback pays the default coins, and a
/// missing card is a default coin card; each is logged.
std::vector<DailyRewardCard> ReadDailyRewards(std::string_view json);

}  // namespace siphon
