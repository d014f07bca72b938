/*
 * Trades a rewarded video for a new set of daily quests: Use only makes the request, and UseClear
 * does the exchange, saves it, then brings the rows and the panel up to date.
 */
#include "game/meta/DailyQuestReset.h"

#include "engine/core/GameObject.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/meta/QuestCanvas.h"
#include "game/meta/QuestItem.h"
#include "game/meta/QuestManager.h"
#include "game/ui/AudioManager.h"

namespace siphon {

void ResetDaily::OnEnable() {
    if (GameCore* core = GameCore::Instance()) core->RewardButtonShown(kLocation);
}

void ResetDaily::Use() {
    // The location and this object go with the request; no quest changes here.
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked(kLocation, gameObject());
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
}

void ResetDaily::UseClear() {
    if (!GameCore::Instance()) return;
    if (QuestManager* quests = questManager.Get()) {
        quests->ResetDailyQuests();
        quests->ResetDailyIndex();
        // Paid for with a video: kept at once, not only with the next planet save.
        quests->SaveDaily();
    }
    // The rows refresh after the quests were reset, so they are not filled from the set being
    // replaced.
    for (const Ref<QuestItem>& row : questItems)
        if (row) row->SetValues();
    if (QuestCanvas* panel = questCanvas.Get()) {
        SetShown(panel->QuestDailyMark, false);
        panel->daily = 0;
    }
}

}  // namespace siphon
