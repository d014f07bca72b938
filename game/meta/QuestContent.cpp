/*
 * Turns the quest file's JSON text into the lifetime list and the daily pool, or into an error
 * message naming the faulty entry. ParseQuestContent reads both lists through ReadList, which
 * checks each entry field by field and stops at the first bad one.
 */
#include "game/meta/QuestContent.h"

#include <fmt/format.h>

#include <array>
#include <set>

#include "engine/storage/Json.h"

namespace siphon {
namespace {

// The position of a name is the numeric value of its QuestType, in both directions, so the order
// must follow the enum. A list that is too short would still compile but leave null pointers at
// its end.
constexpr std::array<const char*, kQuestTypeCount> kNames = {
    "CollectGems",   "CollectAutoMinerGem", "BreakTreasureStone", "UseMagnet",
    "UseStackBoost", "UseSuckerBoost",      "UseDrone",           "UseDynamite",
    "UseAllPowers",  "UseMagnetStacker",    "UseSuckerMagnet",    "UseStackerSucker",
    "Collect3Stars", "Worker1Unlock",       "Worker2Unlock",      "AutoMinerUnlocked",
    "CollectFossil", "UseJetpack"};

bool TypeFromName(const std::string& name, QuestType& out) {
    for (int k = 0; k < kQuestTypeCount; ++k)
        if (name == kNames[k]) {
            out = static_cast<QuestType>(k);
            return true;
        }
    return false;
}

bool ReadList(const Json& root, const char* key, std::vector<Quest>& out, std::string& error) {
    const Json* list = JsonFind(root, key);
    if (!list || !list->is_array()) {
        error = fmt::format("no list \"{}\"", key);
        return false;
    }
    // Titles must be unique because they identify quests. The set lives for one call, so the same
    // title in both lists is not caught.
    std::set<std::string> titles;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& j = (*list)[i];
        Quest q;
        std::string type;
        // Returns false so that a failed check can set the message and leave in one statement.
        // Entries count from zero: the third daily quest is reported as "daily" entry 2.
        const auto where = [&](const char* what) {
            error = fmt::format("\"{}\" entry {}: {}", key, i, what);
            return false;
        };
        if (!JsonGet(j, "title", q.title) || q.title.empty()) return where("no title");
        if (!titles.insert(q.title).second) return where("a title used twice in one list");
        if (!JsonGet(j, "questType", type) || !TypeFromName(type, q.questGoal.questType))
            return where("no known \"questType\"");
        if (!JsonGet(j, "requiredAmount", q.questGoal.requiredAmount) ||
            q.questGoal.requiredAmount < 1)
            return where("no positive \"requiredAmount\"");
        if (!JsonGet(j, "goldReward", q.goldReward) || q.goldReward < 0)
            return where("no non-negative \"goldReward\"");
        out.push_back(std::move(q));
    }
    return true;
}

}  // namespace

const char* QuestTypeName(QuestType type) {
    const int k = static_cast<int>(type);
    // The range check keeps a value cast from a bad number from reading past the table.
    return k >= 0 && k < kQuestTypeCount ? kNames[k] : "unknown";
}

bool ParseQuestContent(std::string_view text, QuestContent& out, std::string& error) {
    Json root;
    if (!JsonParse(text, root, error)) return false;
    // Filled aside and moved to out only at the end, so a failed parse leaves the caller's content
    // as it was.
    QuestContent content;
    if (!ReadList(root, "lifeTime", content.LifeTime, error)) return false;
    if (!ReadList(root, "daily", content.Daily, error)) return false;
    // A day's set is four quests of the pool.
    if (content.Daily.size() < 4) {
        error = fmt::format("the daily pool holds {} quests; a draw takes 4", content.Daily.size());
        return false;
    }
    out = std::move(content);
    return true;
}

}  // namespace siphon
