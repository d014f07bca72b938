/*
 * Runs the black-hole tool as one coroutine: it swaps the vacuums and shows the hole, drains the
 * on-screen timer frame by frame, then puts everything back. The pad's grant and the Backspace key
 * both go through Use(), where isOn turns away a second start while a run is on. The grant stores
 * the pad's cool-down before the run begins, and the end of the coroutine starts the counter
 * through trigger.
 */
#include "game/powerups/BlackHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/FreeOffer.h"
#include "game/powerups/PadHelpers.h"
#include "game/terrain/Digger.h"

namespace siphon {
namespace {

void SetFill(const Ref<Image>& image, float amount) {
    if (image) image->fillAmount = amount;
}

}  // namespace

void BlackHoleManager::Update() {
    if (Input::GetKeyDown(KeyCode::Backspace)) Use();
}

void BlackHoleManager::Use() {
    if (isOn) return;
    StartCoroutine(Effect());
}

void BlackHoleManager::Pulled(int cost) {
    if (level) level->UpdateCash(cost);
    if (CashEffect) CashEffect->Play();
}

// Serves both the start and the end of a run, so whatever is swapped here is also swapped back.
void BlackHoleManager::SwapVacuum(bool blackHole) {
    SetShown(Digger1, !blackHole);
    SetShown(StacticBody, !blackHole);
    SetShown(Digger2, blackHole);
    const Ref<GameObject>& used = blackHole ? Digger2 : Digger1;
    // The player's digger has to follow the vacuum being shown; if that object is missing, the
    // previous digger stays in place.
    if (player && used) player->digger = used->GetComponent<Digger>();
    if (player && player->animator) player->animator->SetLayerWeight(1, blackHole ? 0.0f : 0.9f);
}

Task BlackHoleManager::Effect() {
    isOn = true;
    SwapVacuum(true);
    SetShown(BlackHole, true);
    if (stacker) stacker->ResetPowers();
    if (level) level->SetBombButton(false);
    if (stacker) stacker->BlackHoleOn();
    SetShown(UISet, true);
    float k = kDuration;
    // Frame time drains k from 15, so after 3.75 s it is 11.25 and both images are filled to 0.75.
    while (k > 0.0f) {
        k -= Time::deltaTime;
        SetFill(UIFill1, k / kDuration);
        SetFill(UIFill2, k / kDuration);
        co_await NextFrame{};
    }
    SetShown(UISet, false);
    isOn = false;
    SwapVacuum(false);
    if (level) level->SetBombButton(true);  // shown again only with bombs in stock
    if (stacker) stacker->BlackHoleOff();
    if (trigger) trigger->StartCounter();
    SetShown(BlackHole, false);
}

int BlackHoleTrigger::FreeIndex() const {
    return FreeOffer::kBlackHole;
}

void BlackHoleTrigger::Grant() {
    ready = false;
    if (BlackHoleManager* tool = blackHoleManager.Get())
        tool->coolDown = BlackHoleManager::kPadCoolDown;
    SetShown(Meah, false);
    if (BlackHoleManager* tool = blackHoleManager.Get()) tool->Use();
    SetShown(UIPopUp, false);
    PanelButtons(level.Get(), true);
}

}  // namespace siphon
