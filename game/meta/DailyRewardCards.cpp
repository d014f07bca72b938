/*
 * Turns the authored JSON into a full week of cards that can be paid out. ReadDailyRewards takes
 * each entry's fields as text through Text, matches the type name with ReadType and checks the
 * amount with DailyRewardValueValid. Whatever fails is replaced by coins and logged, so callers
 * get kDailyCards entries even from broken input.
 */
#include "game/meta/DailyRewardCards.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace siphon {
namespace {

constexpr int kMaxCoins = 1000000;
constexpr int kMaxItem = 10;     // the shop shows at most eleven items a kind
constexpr int kMaxFossil = 999;  // likewise the fossil keys

// The whole text must be one number within low..high, both included. from_chars stops at the first
// character it cannot use, so "12a" parses as 12 but leaves ptr short of the end and is refused; a
// leading space or plus sign fails too. `out` is written only on success.
bool WholeNumber(std::string_view text, int low, int high, int* out = nullptr) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        return false;
    if (out) *out = value;
    return true;
}

bool ReadType(std::string_view name, RewardType& out) {
    struct Name {
        std::string_view text;
        RewardType type;
    };
    // Matching is exact, including case, and both spellings of the vehicle name lead to the same
    // type.
    static constexpr Name kNames[] = {
        {"Coin", RewardType::Coin},       {"Skin", RewardType::Skin},
        {"Vacuum", RewardType::Vacuum},   {"Vehicle", RewardType::Vechile},
        {"Vechile", RewardType::Vechile}, {"Fossil", RewardType::Fossil}};
    for (const Name& n : kNames)
        if (n.text == name) {
            out = n.type;
            return true;
        }
    return false;
}

// Lets a value be authored as "50" or as 50. A missing key, a fraction or any other kind of JSON
// value gives empty text, which WholeNumber then refuses.
std::string Text(const Json& card, const char* key) {
    const auto it = card.find(key);
    if (it == card.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

}  // namespace

bool DailyRewardValueValid(RewardType type, std::string_view value) {
    switch (type) {
        case RewardType::Coin:
            return WholeNumber(value, 0, kMaxCoins);
        case RewardType::Skin:
        case RewardType::Vacuum:
        case RewardType::Vechile:
            return WholeNumber(value, 0, kMaxItem);
        case RewardType::Fossil: {
            // Split at the first dash: "3-1" is fossil 3, part 1. "-3-1" leaves nothing before the
            // dash and "3--1" leaves part -1, so both are refused.
            const std::size_t dash = value.find('-');
            return dash != std::string_view::npos &&
                   WholeNumber(value.substr(0, dash), 0, kMaxFossil) &&
                   WholeNumber(value.substr(dash + 1), 0, 2);
        }
    }
    return false;
}

std::vector<DailyRewardCard> ReadDailyRewards(std::string_view json) {
    std::vector<DailyRewardCard> cards;
    // Parsing without exceptions: malformed text yields a discarded value that is not an object,
    // so it ends up in the same branch as a missing list.
    const Json root = Json::parse(json, nullptr, false);
    const Json* list = nullptr;
    if (root.is_object() && root.contains("cards") && root["cards"].is_array())
        list = &root["cards"];
    else
        Log::Error("Daily rewards: no \"cards\" list; every day pays {} coins",
                   DailyRewardCard{}.Value);
    if (list && list->size() > static_cast<std::size_t>(kDailyCards))
        Log::Warn("Daily rewards: {} cards for a week of {}; the rest are left out", list->size(),
                  kDailyCards);
    for (int k = 0; k < kDailyCards; ++k) {
        DailyRewardCard card;
        if (!list || static_cast<std::size_t>(k) >= list->size() ||
            !(*list)[static_cast<std::size_t>(k)].is_object()) {
            // Without any list the error above has already covered the week, so the cards are not
            // logged one by one.
            if (list) Log::Warn("Daily rewards: card {} is missing; it pays coins", k + 1);
            cards.push_back(card);
            continue;
        }
        const Json& entry = (*list)[static_cast<std::size_t>(k)];
        // The fallback is settled before the reward, because a refused reward is paid from
        // card.fallBackValue below.
        const std::string fallback = Text(entry, "fallback");
        if (DailyRewardValueValid(RewardType::Coin, fallback))
            card.fallBackValue = fallback;
        else
            Log::Warn("Daily rewards: card {} falls back to \"{}\", not a coin amount; it pays {}",
                      k + 1, fallback, card.fallBackValue);
        RewardType type = RewardType::Coin;
        const std::string value = Text(entry, "value");
        // An unknown type name stops the check before the value is looked at. A "Skin" of value 12
        // is over kMaxItem, so with fallback 80 the card becomes a coin card of 80.
        if (!ReadType(Text(entry, "type"), type) || !DailyRewardValueValid(type, value)) {
            Log::Warn("Daily rewards: card {} (\"{}\" \"{}\") cannot be given; it pays {} coins",
                      k + 1, Text(entry, "type"), value, card.fallBackValue);
            card.type = RewardType::Coin;
            card.Value = card.fallBackValue;
        } else {
            card.type = type;
            card.Value = value;
        }
        cards.push_back(card);
    }
    return cards;
}

}  // namespace siphon
