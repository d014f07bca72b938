#pragma once
// The daily tab's "new quests" control: for a rewarded video it draws a fresh
// set of four daily quests, none of them the ones shown now.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class QuestCanvas;
class QuestItem;
class QuestManager;

class ResetDaily : public Behaviour, public IUseClear {
  public:
    static constexpr const char* kLocation = "dailyQuestReset";

    Ref<QuestCanvas> questCanvas;
    std::vector<Ref<QuestItem>> questItems;  ///< the four daily rows
    Ref<QuestManager> questManager;

    void OnEnable() override;
    /// The control: asks for the video.
    void Use();
    /// The video was watched: the new set.
    void UseClear() override;
};

}  // namespace siphon
