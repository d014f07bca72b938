/*
 * Turns a quest list into JSON text and back. Writing puts every field under a fixed name; reading
 * checks quest by quest, so one bad entry is dropped with its reason while its neighbours survive.
 * The names written here must stay equal to the ones ReadQuest looks up, or saved quests are
 * dropped on the next load.
 */
#include "game/meta/QuestJson.h"

#include <fmt/format.h>

#include "engine/storage/Json.h"

namespace siphon {
namespace {

Json GoalToJson(const QuestGoal& g) {
    Json j = Json::object();
    j["isActive"] = g.isActive;
    j["questType"] = static_cast<int>(g.questType);
    j["currentAmount"] = g.currentAmount;
    j["requiredAmount"] = g.requiredAmount;
    // The key keeps this spelling because ReadQuest requires it; a quest stored under another
    // spelling would be refused.
    j["Achived"] = g.Achived;
    return j;
}

// Why the quest cannot be used, or empty when it can.
std::string ReadQuest(const Json& j, Quest& out) {
    if (!j.is_object()) return "not an object";
    if (!JsonGet(j, "title", out.title)) return "no text \"title\"";
    if (!JsonGet(j, "goldReward", out.goldReward) || out.goldReward < 0)
        return "no whole, non-negative \"goldReward\"";
    const Json* goal = JsonFind(j, "questGoal");
    if (!goal || !goal->is_object()) return "no object \"questGoal\"";
    QuestGoal& g = out.questGoal;
    int type = -1;
    if (!JsonGet(*goal, "isActive", g.isActive)) return "no true/false \"isActive\"";
    // Checked as a plain number before the cast, because the quest manager later uses the type as
    // an index into its lists.
    if (!JsonGet(*goal, "questType", type) || type < 0 || type >= kQuestTypeCount)
        return fmt::format("\"questType\" is not one of 0..{}", kQuestTypeCount - 1);
    g.questType = static_cast<QuestType>(type);
    if (!JsonGet(*goal, "currentAmount", g.currentAmount) || g.currentAmount < 0)
        return "no whole, non-negative \"currentAmount\"";
    // A goal of zero would pay without play.
    if (!JsonGet(*goal, "requiredAmount", g.requiredAmount) || g.requiredAmount < 1)
        return "no whole, positive \"requiredAmount\"";
    if (!JsonGet(*goal, "Achived", g.Achived)) return "no true/false \"Achived\"";
    return {};
}

}  // namespace

std::string QuestListToJson(const std::vector<Quest>& quests, const char* key) {
    Json list = Json::array();
    for (const Quest& q : quests) {
        Json j = Json::object();
        j["title"] = q.title;
        j["goldReward"] = q.goldReward;
        j["questGoal"] = GoalToJson(q.questGoal);
        list.push_back(std::move(j));
    }
    Json root = Json::object();
    root[key] = std::move(list);
    return JsonDump(root);
}

// A filled problem does not mean that nothing was read, so callers have to look at both fields.
// Text that does not parse or lacks the list gives a problem and no quests.
QuestListRead QuestListFromJson(std::string_view text, const char* key) {
    QuestListRead read;
    Json root;
    std::string error;
    if (!JsonParse(text, root, error)) {
        read.problem = "it does not parse: " + error;
        return read;
    }
    const Json* list = JsonFind(root, key);
    if (!list || !list->is_array()) {
        read.problem = fmt::format("it has no list \"{}\"", key);
        return read;
    }
    // The number in the message is the place in the file, dropped quests included. With three
    // quests and a goldReward of -5 in the second, the first and third are kept and the problem
    // names quest 1.
    for (std::size_t i = 0; i < list->size(); ++i) {
        Quest quest;
        std::string why = ReadQuest((*list)[i], quest);
        if (why.empty()) {
            read.quests.push_back(std::move(quest));
            continue;
        }
        if (!read.problem.empty()) read.problem += "; ";
        read.problem += fmt::format("quest {}: {}", i, why);
    }
    return read;
}

}  // namespace siphon
