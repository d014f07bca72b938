#pragma once
// A quest manager beside an application core, with a small authored set and
// a clock the test moves, and helpers for the quest files in the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/GameCore.h"
#include "game/meta/QuestManager.h"
#include "tests/game/game_test_helpers.h"

namespace siphon::test {

inline Quest MakeQuest(const std::string& title, QuestType type, int required, int reward = 10) {
    Quest q;
    q.title = title;
    q.goldReward = reward;
    q.questGoal.questType = type;
    q.questGoal.requiredAmount = required;
    return q;
}

inline int Amount(const std::vector<Quest>& list, const std::string& title) {
    for (const Quest& q : list)
        if (q.title == title) return q.questGoal.currentAmount;
    ADD_FAILURE() << "no quest \"" << title << "\"";
    return -1;
}

class QuestTest : public GameTest {
  protected:
    /// Lifetime: gems 10, fossil 2, stone 3. Daily pool: eight quests of mixed types.
    std::vector<Quest> lifeTime = {MakeQuest("Gems 10", QuestType::CollectGems, 10, 50),
                                   MakeQuest("Fossils 2", QuestType::CollectFossil, 2, 40),
                                   MakeQuest("Stones 3", QuestType::BreakTreasureStone, 3, 30)};
    std::vector<Quest> daily = {MakeQuest("D gems 5", QuestType::CollectGems, 5),
                                MakeQuest("D gems 8", QuestType::CollectGems, 8),
                                MakeQuest("D fossil", QuestType::CollectFossil, 1),
                                MakeQuest("D stone", QuestType::BreakTreasureStone, 1),
                                MakeQuest("D stars", QuestType::Collect3Stars, 1),
                                MakeQuest("D gems 20", QuestType::CollectGems, 20),
                                MakeQuest("D bomb", QuestType::UseDynamite, 2),
                                MakeQuest("D gems 40", QuestType::CollectGems, 40)};

    /// Starts a run on `day` as the start scene would (core and quests on one object).
    QuestManager& Run(LocalDateTime day) {
        if (object_) DestroyImmediate(object_);
        object_ = GameObject::Create("GameCore");
        object_->SetActive(false);  // wakes once every field is set
        quests_ = object_->AddComponent<QuestManager>();
        quests_->LifeTime = lifeTime;
        quests_->Daily = daily;
        auto* core = object_->AddComponent<GameCore>();
        core->clock = [day] { return day; };
        core->questManager = quests_;
        object_->SetActive(true);
        return *quests_;
    }

    std::string FileText(const char* name) const {
        std::ifstream in(folder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteFile(const char* name, const std::string& text) const {
        std::ofstream(folder() / name, std::ios::binary) << text;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder() / name); }

  private:
    GameObject* object_ = nullptr;
    QuestManager* quests_ = nullptr;
};

}  // namespace siphon::test
