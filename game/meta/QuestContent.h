#pragma once
// The authored quests: the lifetime list in display order and the daily pool,
// as content/assets/quests.json writes them (quest types by name, every goal
// active at zero).
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/Quest.h"

namespace siphon {

struct QuestContent {
    std::vector<Quest> LifeTime;
    std::vector<Quest> Daily;
};

/// The type's name as the enumeration spells it ("CollectGems").
const char* QuestTypeName(QuestType type);

/// Reads the asset; on a problem returns false with `error` naming it and
/// leaves `out` unchanged.
bool ParseQuestContent(std::string_view text, QuestContent& out, std::string& error);

}  // namespace siphon
