#pragma once
// The quest records as the quest files hold them: a counted goal of one quest
// type, the quest around it (title and coin reward), and the two active sets.
// The title is a quest's identity when lists are merged or filtered.
#include <string>
#include <vector>

#include "game/core/QuestType.h"

namespace siphon {

struct QuestGoal {
    bool isActive = true;  ///< false once the reward is claimed: it neither counts nor pays
    QuestType questType = QuestType::CollectGems;
    int currentAmount = 0;  ///< keeps counting past the goal until the quest is claimed
    int requiredAmount = 1;
    bool Achived = false;  ///< the completion notice was shown (once per quest)

    bool isReached() const { return currentAmount >= requiredAmount; }
    void ResetProgress() {
        Achived = false;
        isActive = true;
        currentAmount = 0;
    }
    bool operator==(const QuestGoal&) const = default;
};

struct Quest {
    std::string title;
    int goldReward = 0;  ///< coins paid on claim
    QuestGoal questGoal;

    bool operator==(const Quest&) const = default;
};

struct DailyQuest {
    std::vector<Quest> DailyActive;
};

struct LifeTimeQuest {
    std::vector<Quest> LifeTimeActive;
};

/// Where an active quest sits: which list, and its position there.
struct QuestIndex {
    bool lifeTime = false;
    int index = 0;
    bool operator==(const QuestIndex&) const = default;
};

/// The active quests of one type, lifetime ones first.
struct QuestTypeList {
    QuestType questType = QuestType::CollectGems;
    std::vector<QuestIndex> questIndices;
};

}  // namespace siphon
