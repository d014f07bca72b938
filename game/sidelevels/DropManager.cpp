/*
 * Sets up the drop level, holds its cash and coin totals, and shows the exit line when the layout
 * is empty. Awake loads the switches and counters from the store, then Start picks the layout, and
 * from then on Update polls `dropSet`. The totals are written back to the store on every change,
 * so leaving the level needs no save of its own. Gravity is global, so Start makes it heavy and
 * OnDestroy puts it back.
 */
#include "game/sidelevels/DropManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/core/ShortNumber.h"
#include "game/sidelevels/DropSet.h"
#include "game/sidelevels/SideLevelExit.h"
#include "game/ui/AudioManager.h"

namespace siphon {

void DropManager::Awake() {
    instance_ = this;
    isSound = prefs::kIsSound.Get() == 1;
    AudioListener::SetVolume(isSound ? 1.0f : 0.0f);
    SetShown(settingButtons[isSound ? 1 : 0], true);
    isHaptic = prefs::kIsHaptic.Get() == 1;
    SetShown(settingButtons[isHaptic ? 3 : 2], true);

    // Both start from 0, so this sets them, shows them and stores them.
    UpdateCash(prefs::kCash.Get());
    UpdateCoins(prefs::kCoins.Get());
}

void DropManager::Start() {
    if (Player) {
        Player->SetTrigger("JetPack");
        Player->SetLayerWeight(1, 0.0f);
    }
    Physics::SetGravity(kDropGravity);
    ShowLayoutInTurn();
    // Comes after ShowLayoutInTurn, which sets `ID`.
    if (SideLevelExit* w = way.Get()) w->Begin(ID);
}

void DropManager::ShowLayoutInTurn() {
    if (Sets.empty()) {
        Log::Error("The drop level has no layouts; nothing to drop");
        return;
    }
    int k = prefs::kBonusSet.Get();
    // The stored index runs one past the last layout after it was played:
    // then the turn starts over.
    if (k < 0 || k >= static_cast<int>(Sets.size())) k = 0;
    GameObject* set = Sets[static_cast<size_t>(k)].Get();
    SetShown(set, true);
    dropSet = set ? set->GetComponent<DropSet>() : nullptr;
    if (!dropSet) Log::Error("Drop layout {} has no DropSet; its valuables are not counted", k + 1);
    ID = k + 1;
    prefs::kBonusSet.Set(k + 1);
}

DropSet* DropManager::activeSet() const {
    return dropSet.Get();
}

void DropManager::Update() {
    if (!lineObj) return;
    if (lineObj->activeSelf()) {
        if (line && body) {
            const Vec3 p = body->transform().position();
            const Vec3 a = lineObj->transform().position();
            line->SetPosition(1, Vec3(p.x - a.x, 0.0f, p.z - a.z));
        }
    } else if (dropSet && dropSet->Empty()) {
        lineObj->SetActive(true);
    }
}

// Runs after the frame's Update calls, so the skirt takes the place the hole moved to in this
// frame and doesn't trail it.
void DropManager::LateUpdate() {
    if (Hole && skirt) skirt->transform().SetPosition(Hole->transform().position());
}

void DropManager::OnDestroy() {
    // Left early (the app closed, another scene loaded): the heavy gravity
    // must not follow the player to the planet.
    if (Physics::gravity() == kDropGravity) Physics::SetGravity(Physics::kDefaultGravity);
    // Cleared only if it still points here, so a manager that registered later is kept.
    if (instance_ == this) instance_ = nullptr;
}

void DropManager::SetSound(bool value) {
    isSound = value;
    prefs::kIsSound.Set(value ? 1 : 0);
    AudioListener::SetVolume(value ? 1.0f : 0.0f);
    ClickSound();
}

void DropManager::SetHaptic(bool value) {
    isHaptic = value;
    prefs::kIsHaptic.Set(value ? 1 : 0);
    ClickSound();
}

// `i` is a change to add, not a new total.
void DropManager::UpdateCash(int i) {
    _Cash += i;
    if (CashText) CashText->text = numFormator(_Cash);
    prefs::kCash.Set(_Cash);
}

void DropManager::UpdateCoins(int i) {
    _Coins += i;
    if (CoinsText) CoinsText->text = numFormator(_Coins);
    prefs::kCoins.Set(_Coins);
}

std::string DropManager::numFormator(int i) {
    return ShortNumber(i);
}

void DropManager::ClickSound() {
    if (audioManager) audioManager->ButtonClickSound();
}

}  // namespace siphon
