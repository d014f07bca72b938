/*
 * Runs one card of the login panel. SetUp reads the stored login day and claim state, then derives
 * the card's day number, its present reward and its look. Claim relies on those results, so SetUp
 * must have run first; it records the claim, pays through Grant and closes the panel. Coins go to
 * the level, while shop items and fossil parts are marked as characters in stored flag texts.
 */
#include "game/meta/DailyRewardSet.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr int kWeek = kDailyCards;

// Gives 0 for text that is no number, so Grant validates a value before reading it with this.
int Number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Marks character `at` of a flag text, padding it with '0' up to there.
void SetFlag(prefs::BuiltTextKey key, std::size_t at) {
    // Flags already set are kept: marking place 3 in "1" gives "1001".
    std::string flags = key.Get();
    if (flags.size() <= at) flags.resize(at + 1, '0');
    flags[at] = '1';
    key.Set(flags);
}

// Called only for the three shop item types, so the default case stands for vehicles.
const char* ShopCategory(RewardType type) {
    switch (type) {
        case RewardType::Skin:
            return "Skin";
        case RewardType::Vacuum:
            return "Vacuum";
        default:
            return "Vehicle";
    }
}

}  // namespace

bool RewardSet::claimable() const {
    // A negative stored day counts as 0; its negative remainder would match no card.
    const int d = std::max(prefs::kDailyLogin.Get(), 0);
    return index == d % kWeek && prefs::kRewardCollected.Get() == 0;
}

void RewardSet::SetUp() {
    const int d = std::max(prefs::kDailyLogin.Get(), 0);
    // With d at 9 the second week is running, so card 2 shows day 2 + 7 + 1 = 10.
    day = index + kWeek * (d / kWeek) + 1;
    if (DayText) DayText->text = "Day " + std::to_string(day);

    type = authored.type;
    Value = authored.Value;
    fallBackValue = authored.fallBackValue;
    // From the second week on, and for every day up to the highest one
    // claimed, the coins take the special reward's place.
    if (d >= kWeek || index < prefs::kClaimed.Get()) {
        // With the highest claimed day at 3, cards 0 to 2 pay coins and card 3 still has its
        // special reward.
        type = RewardType::Coin;
        Value = fallBackValue;
    }
    const bool special = type != RewardType::Coin;
    SetShown(CoinSet, !special);
    SetShown(SplSet, special);
    if (!special && CoinRewardText) CoinRewardText->text = "+" + Value;

    // With d at 9 and nothing collected, today is 2: cards 0 and 1 are ticked, card 2 can be
    // claimed and cards 3 to 6 are dark.
    const int today = d % kWeek;
    const bool collected = prefs::kRewardCollected.Get() == 1;
    const bool had = index < today || (index == today && collected);
    SetShown(Dark, index > today);
    SetShown(ClaimedMark, had);
    if (ClaimButton) {
        ClaimButton->gameObject()->SetActive(!had);
        ClaimButton->interactable = index == today && !collected;
    }
}

void RewardSet::Claim() {
    if (!claimable()) {
        Log::Warn("Daily reward day {}: not today's card, or today's was claimed", day);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
    // Recorded before paying, so another press is stopped by claimable().
    prefs::kRewardCollected.Set(1);
    // The highest day never goes down: claiming day 2 after day 5 leaves 5, and the special
    // rewards up to there stay replaced by coins.
    if (day > prefs::kClaimed.Get()) prefs::kClaimed.Set(day);
    if (!Grant(type, Value)) {
        // The player came for something today: the coins, at least.
        Log::Error("Daily reward day {}: \"{}\" cannot be given; paying {} coins instead", day,
                   Value, fallBackValue);
        Grant(RewardType::Coin, fallBackValue);
    }
    Log::Info("Daily reward day {} claimed", day);
    if (GameCanvas* c = canvas.Get()) SetShown(c->RewardPanel, false);
}

bool RewardSet::Grant(RewardType what, const std::string& value) {
    if (!DailyRewardValueValid(what, value)) return false;
    switch (what) {
        case RewardType::Coin: {
            ChunkManager* planet = level.Get();
            // Coins need the level to receive them; without it the grant fails before the burst
            // plays.
            if (!planet) return false;
            if (GameCanvas* c = canvas.Get())
                if (ICoinBurst* burst = c->coinBurst.Get()) burst->Play();
            planet->UpdateCoins(Number(value));
            return true;
        }
        case RewardType::Skin:
        case RewardType::Vacuum:
        case RewardType::Vechile:
            // Owned, not worn: the shop shows it to put on.
            SetFlag(prefs::ShopKey(ShopCategory(what)), static_cast<std::size_t>(Number(value)));
            return true;
        case RewardType::Fossil: {
            // The check at the top guarantees a dash. "3-1" marks character 1 under fossil 3 and
            // stores 4 as the last fossil, the 1-based number the museum carousel opens on.
            const std::size_t dash = value.find('-');
            const int fossil = Number(std::string_view(value).substr(0, dash));
            const int part = Number(std::string_view(value).substr(dash + 1));
            SetFlag(prefs::FossilKey(fossil), static_cast<std::size_t>(part));
            prefs::kLastFossil.Set(fossil + 1);
            if (GameCanvas* c = canvas.Get()) c->ShowFossilFound();
            return true;
        }
    }
    return false;
}

}  // namespace siphon
