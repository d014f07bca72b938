#pragma once
// The quest files' text: one compact JSON object whose only key is the list
// ("DailyActive" or "LifeTimeActive"), each quest with its fields in the
// order the records declare them and the quest type as its number.
//
// Reading trusts nothing: a quest with a missing or mistyped field, a type
// outside the known ones or a negative amount is dropped and named in the
// problem text, and the rest of the list is kept in order.
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/Quest.h"

namespace siphon {

std::string QuestListToJson(const std::vector<Quest>& quests, const char* key);

struct QuestListRead {
    std::vector<Quest> quests;  ///< the usable quests, in file order
    std::string problem;        ///< empty when the whole text was usable
};

QuestListRead QuestListFromJson(std::string_view text, const char* key);

inline constexpr const char* kDailyKey = "DailyActive";
inline constexpr const char* kLifeTimeKey = "LifeTimeActive";

}  // namespace siphon
