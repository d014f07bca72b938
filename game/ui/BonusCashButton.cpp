/*
 * Start either resumes a bonus the core still counts or reports the offer. Use asks the core for
 * the video, and UseClear starts a full bonus. Both ways of starting go through Run, which
 * switches the conveyor on and swaps the button for the timer.
 */
#include "game/ui/BonusCashButton.h"

#include "engine/core/GameObject.h"
#include "game/core/GameCore.h"
#include "game/ui/AudioManager.h"
#include "game/ui/BonusCashTimer.h"

namespace siphon {

void BonusCashButton::Start() {
    // Set even when there is no core, so later showings are reported by OnEnable.
    started_ = true;
    GameCore* core = GameCore::Instance();
    if (!core) return;
    // With 120 s left over, the timer resumes at 120 and no offer is reported.
    if (core->BonusTimer > 0.0f)
        Run(core->BonusTimer);
    else
        core->RewardButtonShown("cashBonus");
}

void BonusCashButton::OnEnable() {
    // The first showing is reported by Start, which knows whether a bonus still runs.
    if (!started_) return;
    if (GameCore* core = GameCore::Instance()) core->RewardButtonShown("cashBonus");
}

void BonusCashButton::Use() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("cashBonus", gameObject());
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
}

void BonusCashButton::UseClear() {
    Run(kBonusSeconds);
}

void BonusCashButton::Run(float seconds) {
    if (ICashBonusConveyor* conveyor = gears.Get()) conveyor->SetHasBonus(true);
    gameObject()->SetActive(false);
    if (BonusCashTimer* countdown = timer.Get()) countdown->SetTimer(seconds);
}

}  // namespace siphon
