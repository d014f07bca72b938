/*
 * Picks a side level when the gate is enabled, offers it in a popup while the player stands in the
 * trigger, and loads it once the reward is granted. `leveltype_` is chosen in OnEnable and then
 * read for the title, the preview clip, the ad location and the load, so all four agree.
 * BonusLevel asks for the video and BonusLevelClear takes the grant; `granted_` then keeps the
 * popup from opening again and a second video from being requested.
 */
#include "game/sidelevels/BonusEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/sidelevels/SideLevelPreview.h"
#include "game/worlds/SideLevelOffer.h"

namespace siphon {
namespace {

bool IsPlayer(Collider* other) {
    return other && other->CompareTag("Player");
}

const char* TitleOf(BonusEntry::Leveltype type) {
    switch (type) {
        case BonusEntry::Leveltype::playDungeonLevel:
            return "Dungeon!";
        case BonusEntry::Leveltype::playBonusLevel:
            return "Drop level!";
        case BonusEntry::Leveltype::playBonus2Level:
            break;
    }
    // The bonus level breaks out of the switch to here, so a value outside the enum gets the same
    // answer and the function never runs off its end.
    return "Bonus level!";
}

}  // namespace

const char* BonusEntry::LocationOf(Leveltype type) {
    switch (type) {
        case Leveltype::playDungeonLevel:
            return "playDungeonLevel";
        case Leveltype::playBonusLevel:
            return "playBonusLevel";
        case Leveltype::playBonus2Level:
            break;
    }
    return "playBonus2Level";
}

// Clip numbers don't follow the enum's order: the dungeon is the first enumerator, value 0, but
// uses clip 2, so a cast can't replace this switch.
int BonusEntry::ClipOf(Leveltype type) {
    switch (type) {
        case Leveltype::playDungeonLevel:
            return 2;
        case Leveltype::playBonusLevel:
            return 0;
        case Leveltype::playBonus2Level:
            break;
    }
    return 1;
}

void BonusEntry::OnEnable() {
    // The rocket's rule on the same counter; only a watched video moves it.
    switch (OfferFor(prefs::kBonusCounter.Get()).level) {
        case SideLevel::Dungeon:
            leveltype_ = Leveltype::playDungeonLevel;
            break;
        case SideLevel::Drop:
            leveltype_ = Leveltype::playBonusLevel;
            break;
        case SideLevel::Bonus:
            leveltype_ = Leveltype::playBonus2Level;
            break;
    }
    if (SideLevelPreview* preview = videoPlayer.Get()) preview->Play(ClipOf(leveltype_));
    if (Text* t = title.Get()) t->text = TitleOf(leveltype_);
}

void BonusEntry::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other) || granted_) return;
    SetShown(UIPopUp, true);
    if (GameCore* core = GameCore::Instance()) core->RewardButtonShown(LocationOf(leveltype_));
    // Hidden while the popup is open; Close gives it back.
    if (level) level->SetGPButton(false);
}

void BonusEntry::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) Close();
}

void BonusEntry::Close() {
    SetShown(UIPopUp, false);
    if (level) level->SetGPButton(true);
}

void BonusEntry::BonusLevel() {
    if (granted_) return;
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked(LocationOf(leveltype_), gameObject());
}

void BonusEntry::BonusLevelClear() {
    GameCore* core = GameCore::Instance();
    // The core is checked before anything is marked, so a grant without a core changes nothing and
    // can still be delivered later.
    if (granted_ || !core) return;
    granted_ = true;
    // Moves the rotation on, while `leveltype_` keeps the level that was offered for the load
    // below.
    prefs::kBonusCounter.Set(prefs::kBonusCounter.Get() + 1);

    // The planet is kept as it is, its side level marked taken, before it is left.
    if (ChunkManager* planet = level.Get()) {
        // Must be set before either save below, or the stored planet would not know of the visit.
        planet->bonusVisited = true;
        if (ISaveDataManager* saver = planet->saveDataManager.Get())
            saver->SaveJsonData();
        else if (planet->isLoaded)
            planet->SaveData();
    } else {
        Log::Error("The bonus entry has no level; the side level's visit is not remembered");
    }
    SetShown(UIPopUp, false);
    if (core->LoadingCanvas) core->LoadingCanvas->SetActive(true);

    // No interstitial, and the current planet stays where it is.
    void (GameCore::*load)() = &GameCore::LoadBonus2Level;
    if (leveltype_ == Leveltype::playDungeonLevel) load = &GameCore::LoadDugeonLevel;
    if (leveltype_ == Leveltype::playBonusLevel) load = &GameCore::LoadBonusLevel;
    Ref<GameCore> coreRef(core);
    // The core runs the delayed call and the lambda holds no pointer to this gate, so the gate may
    // be gone by then. The core is looked up again through its Ref for the same reason.
    core->Invoke(
        [coreRef, load] {
            if (GameCore* c = coreRef.Get()) (c->*load)();
        },
        loadDelay);
}

}  // namespace siphon
