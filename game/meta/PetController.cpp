/*
 * Runs two pet slots, their bonuses and the countdown that keeps the second slot open. Start
 * restores both slots from the preferences through the same Fill that a player's choice uses, so
 * models, texts and bonuses are rebuilt together. Fill and Empty are the paths that change a slot,
 * and each takes the old pet's bonus off before the slot changes. AdBuyClear starts the countdown,
 * Update runs it down, and TimerEnded empties and closes the slot.
 */
#include "game/meta/PetController.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/core/Tags.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"

namespace siphon {

// The returned Slot holds references to the members, so Fill and Empty change pet1 or pet2
// themselves by writing to slot.pet.
PetController::Slot PetController::SlotOf(bool first) {
    if (first) return {pet1, Pet1Name, Pet1Des, Pet1Icon};
    return {pet2, Pet2Name, Pet2Des, Pet2Icon};
}

bool PetController::Valid(int index) const {
    return index >= 0 && index < static_cast<int>(petInfos.size());
}

// The slots come back from the preferences; a stored pet the list does not
// know (an older list, a hand-edited store) leaves its slot empty.
void PetController::Start() {
    const int stored1 = prefs::kPet1.Get();
    if (stored1 != -1) SetPet1(stored1);
    const float t = prefs::kPet2Timer.Get();
    // An infinite stored time would pass the first test and never run out, so it counts as a
    // closed slot.
    if (t > 0.0f && std::isfinite(t)) {
        SetShown(Pet2Ad.Get(), false);
        SetShown(Pet2Button.Get(), true);
        const int stored2 = prefs::kPet2.Get();
        if (stored2 != -1) SetPet2(stored2);
        // The cap keeps a stored time from exceeding one full period: 500 would start at 180
        // seconds.
        StartTimer(std::min(t, kSecondSlotTime));
    } else {
        // A closed second slot holds no pet, whatever the store says.
        if (prefs::kPet2.Get() != -1) prefs::kPet2.Set(-1);
        SetShown(Pet2Ad.Get(), true);
        SetShown(Pet2Button.Get(), false);
    }
}

void PetController::Update() {
    if (!timerRunning_) return;
    pet2Timer -= Time::deltaTime;
    if (Pet2Time) {
        // Rounding up keeps "0:01" on show until the time is really gone, and 59.2 seconds reads
        // "1:00". The last frame may go below zero, which is shown as "0:00".
        const int left = std::max(0, static_cast<int>(std::ceil(pet2Timer)));
        Pet2Time->text = fmt::format("{}:{:02}", left / 60, left % 60);
    }
    if (pet2Timer <= 0.0f) TimerEnded();
}

// Quitting stores the time left while the store is still open; the level
// unloading on the way to another planet stores it as it goes.
void PetController::OnApplicationQuit() {
    StoreTimer();
    quitting_ = true;
}

void PetController::OnDestroy() {
    if (!quitting_) StoreTimer();
}

// A phone may kill a paused game: the time left is kept at every pause too.
void PetController::OnApplicationPause(bool paused) {
    if (paused) StoreTimer();
}

void PetController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) StoreTimer();
}

// A closed slot has stored its 0 when it closed.
void PetController::StoreTimer() const {
    if (timerRunning_) prefs::kPet2Timer.Set(std::max(pet2Timer, 0.0f));
}

void PetController::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    if (UIPopUp) UIPopUp->SetActive(true);
    if (level) level->SetGPButton(false);
}

void PetController::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) Close();
}

// Also runs when the player walks out of the trigger with the popup already closed, so the popup
// is checked first, while the game-panel button is switched back on either way.
void PetController::Close() {
    if (UIPopUp && UIPopUp->activeSelf()) UIPopUp->SetActive(false);
    if (level) level->SetGPButton(true);
}

void PetController::AdBuy() {
    // Nothing opens here; the slot opens in AdBuyClear, which is why this object is handed over
    // with the request.
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("extraPet", gameObject());
}

void PetController::AdBuyClear() {
    // The time is set, not added: with 40 seconds left it becomes 180, not 220. A pet already in
    // the slot stays there.
    StartTimer(kSecondSlotTime);
    SetShown(Pet2Ad.Get(), false);
    SetShown(Pet1Set.Get(), false);
    SetShown(Pet2Button.Get(), true);
    SetShown(Pet2Set.Get(), true);
}

void PetController::ChooseFor(bool firstSlot) {
    SetShown(Pet1Set.Get(), firstSlot);
    SetShown(Pet2Set.Get(), !firstSlot);
}

void PetController::StartTimer(float seconds) {
    pet2Timer = seconds;
    timerRunning_ = true;
    // Stored at once, so the slot is still open after a restart even if no pause or quit gets to
    // store the time.
    StoreTimer();
}

void PetController::TimerEnded() {
    // With the flag down StoreTimer no longer writes, so the 0 has to be stored directly below.
    // Otherwise the next Start would reopen the slot with the last time stored.
    timerRunning_ = false;
    pet2Timer = 0.0f;
    prefs::kPet2Timer.Set(0.0f);
    ClearPet2();
    SetShown(Pet2Ad.Get(), true);
    SetShown(Pet1Set.Get(), true);
    SetShown(Pet2Button.Get(), false);
    SetShown(Pet2Set.Get(), false);
}

void PetController::SetPet1(int index) {
    Fill(true, index);
}

void PetController::SetPet2(int index) {
    Fill(false, index);
}

void PetController::Fill(bool first, int index) {
    // Checked before anything is touched, so a bad index leaves the slot, its bonus and its stored
    // pet unchanged.
    if (!Valid(index)) {
        Log::Warn("Pet station: no pet {} of {}; slot {} left as it was", index, petInfos.size(),
                  first ? 1 : 2);
        return;
    }
    Slot slot = SlotOf(first);
    // The old pet's share must come off while slot.pet still names it. Replacing a 10% pet with a
    // 12.5% one of the same type takes the sum from 10 to 0 and then to 12.5; choosing the same
    // pet again ends where it began.
    if (Valid(slot.pet)) {
        const PetInfo& old = petInfos[static_cast<std::size_t>(slot.pet)];
        UpdateBonus(old.bonusType, -old.bonusPercentage);
    }
    slot.pet = index;
    const PetInfo& pet = petInfos[static_cast<std::size_t>(index)];
    if (slot.name) slot.name->text = pet.name;
    if (slot.icon) {
        slot.icon->gameObject()->SetActive(true);
        slot.icon->icon = pet.icon;
    }
    if (slot.description) slot.description->text = PetDescription(pet);
    UpdateBonus(pet.bonusType, pet.bonusPercentage);
    (first ? prefs::kPet1 : prefs::kPet2).Set(index);
    if (player) {
        if (first)
            player->SetPet1(pet.model);
        else
            player->SetPet2(pet.model);
    }
}

void PetController::ClearPet1() {
    Empty(true);
}

void PetController::ClearPet2() {
    Empty(false);
}

void PetController::Empty(bool first) {
    Slot slot = SlotOf(first);
    if (Valid(slot.pet)) {
        const PetInfo& old = petInfos[static_cast<std::size_t>(slot.pet)];
        UpdateBonus(old.bonusType, -old.bonusPercentage);
    }
    // -1 marks an empty slot, both here and in the preferences. Valid rejects it, so emptying a
    // slot twice takes no bonus off the second time.
    slot.pet = -1;
    if (slot.name) slot.name->text.assign(1, '-');
    if (slot.icon) slot.icon->gameObject()->SetActive(false);
    if (slot.description) slot.description->text.clear();
    (first ? prefs::kPet1 : prefs::kPet2).Set(-1);
    if (player) {
        if (first)
            player->ClearPet1();
        else
            player->ClearPet2();
    }
}

// Takes a signed percentage: positive when a pet enters a slot, negative when it leaves. Each
// bonus type has its own sum across both slots, and Force is the case left when the type is
// neither Weight nor Speed.
void PetController::UpdateBonus(BonusType type, float value) {
    if (!level) return;
    float* sum = &bonusForce;
    CoefSet* record = &level->CoefData.P_VaccumPowerCoef;
    if (type == BonusType::Weight) {
        sum = &bonusWeight;
        record = &level->CoefData.P_StackerCountCoef;
    } else if (type == BonusType::Speed) {
        sum = &bonusSpeed;
        record = &level->CoefData.P_SpeedValueCoef;
    }
    *sum += value;
    // Turns the summed percentage into a factor: pets of 10 and 12.5 on the same type give 1.225,
    // and no pets give 1. The refresh has to come after this write to take the new factor into
    // account.
    record->Bonus = (*sum + 100.0f) / 100.0f;
    level->RefreshCoefValue();
}

}  // namespace siphon
