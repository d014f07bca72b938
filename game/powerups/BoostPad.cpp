/*
 * Carries a boost pad from offer to grant. Entering opens the popup in its free or video form, and
 * leaving closes it. Activate() hands the pad to the application core for a video, or calls
 * ActivateClear() directly when there is no core. ActivateClear() does the shared work of a grant
 * and calls StartPower(), where each subclass picks its own stack power.
 */
#include "game/powerups/BoostPad.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameCore.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Stacker.h"
#include "game/powerups/FreeOffer.h"
#include "game/powerups/PadHelpers.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

constexpr const char* kLocation = "powerUp";

bool IsPlayer(Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

}  // namespace

void BoostPad::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    SetShown(UIPopUp, true);
    PanelButtons(level.Get(), false);
    // The free form returns early, so the core is told of a shown reward button just for the video
    // form.
    if (FreeOffer::IsFree(FreeIndex())) {
        SetShown(Free, true);
        return;
    }
    SetShown(Free, false);
    if (GameCore* core = GameCore::Instance()) core->RewardButtonShown(kLocation);
}

void BoostPad::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    SetShown(UIPopUp, false);
    PanelButtons(level.Get(), true);
}

void BoostPad::Activate() {
    GameCore* core = GameCore::Instance();
    if (!core) {
        ActivateClear();
        return;
    }
    core->OnRewardedAdsButtonClicked(kLocation, gameObject());
}

void BoostPad::ActivateClear() {
    // Any grant uses up the free offer of this kind, whichever way it was reached.
    if (FreeOffer::IsFree(FreeIndex())) FreeOffer::MarkUsed(FreeIndex());
    if (AudioManager::Instance()) AudioManager::Instance()->PlayUse();
    if (stacker) StartPower(*stacker);
    if (Effect) Effect.Instantiate(nullptr, transform().position(), Identity());
    // The pad is destroyed below while the player may still stand on it, so the panel buttons are
    // restored here instead of waiting for OnTriggerExit().
    PanelButtons(level.Get(), true);
    // The popup belongs to the canvas, not to the pad: it must not outlive it.
    SetShown(UIPopUp, false);
    Destroy(gameObject());
}

int GunBoost::FreeIndex() const {
    return FreeOffer::kGunBoost;
}
void GunBoost::StartPower(Stacker& stack) {
    stack.SuckPower();
}

int Magnet::FreeIndex() const {
    return FreeOffer::kMagnet;
}
void Magnet::StartPower(Stacker& stack) {
    stack.MagnetPower();
}

int StackBoost::FreeIndex() const {
    return FreeOffer::kStackBoost;
}
void StackBoost::StartPower(Stacker& stack) {
    stack.StackPower();
}

}  // namespace siphon
