/*
 * Runs a jetpack flight as one coroutine with three phases: rise, hold and descent. One progress
 * value t drives both the body's height and the animator's layer weight, going up to 1 and back
 * down to 0. Gravity, the vacuums, the bomb button and the digging power are changed before the
 * rise and restored after the descent. Use() is the way in for the pad's grant and the Space key,
 * and isOn keeps flights from overlapping.
 */
#include "game/powerups/JetPack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/core/QuestType.h"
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

void SetLayerWeight(const Ref<PlayerCtrl>& player, float weight) {
    if (player && player->animator) player->animator->SetLayerWeight(1, weight);
}

void FireTrigger(const Ref<PlayerCtrl>& player, const char* name) {
    if (player && player->animator) player->animator->SetTrigger(name);
}

}  // namespace

void JetPackManager::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) Use();
}

void JetPackManager::Use() {
    if (isOn) return;
    StartCoroutine(Effect());
}

// Worked out from the current SuckerLevel at each call, so the value set after landing includes a
// level gained during the flight. Without a level it is a neutral 1.
float JetPackManager::FormulaPower() const {
    if (!level) return 1.0f;
    return static_cast<float>(
        level->CoefData.P_VaccumPowerCoef.GetGeneratedValue(level->SuckerLevel, 1, 0));
}

// Sets the height from the stored ground height, not from the current one, so frames do not add up
// errors: t = 0.5 is 2.5 m up. x and z are kept, which leaves sideways movement to others.
void JetPackManager::SetHeight(float t) {
    if (!Decoy) return;
    Vec3 p = Decoy->transform().position();
    p.y = initHeight + kRise * std::clamp(t, 0.0f, 1.0f);
    Decoy->transform().SetPosition(p);
}

Task JetPackManager::Effect() {
    ReportQuestEvent(static_cast<int>(QuestType::UseJetpack));
    float t = 0.0f;
    isOn = true;
    // Zero stands for "not measured yet"; a stored height is kept for later flights.
    if (initHeight == 0.0f && Decoy) initHeight = Decoy->transform().position().y;
    // The height is set by hand during the flight, and gravity would pull against it.
    if (DecoyRb) DecoyRb->SetUseGravity(false);
    SetShown(Digger1, false);
    SetShown(StacticBody, false);
    SetShown(Digger2, true);
    if (player && Digger2) player->digger = Digger2->GetComponent<Digger>();
    SetShown(JetPack, true);
    FireTrigger(player, "JetPack");
    if (stacker) stacker->ResetPowers();
    if (level) {
        level->SetBombButton(false);
        level->DiggerPower = kPowerFactor * FormulaPower();
    }
    // Rise.
    while (t < 1.0f) {
        t += Time::deltaTime;
        SetHeight(t);
        // Clears vertical speed left from before the flight, while x and z keep the player's
        // movement.
        if (DecoyRb) DecoyRb->SetVelocity(Vec3(DecoyRb->velocity().x, 0.0f, DecoyRb->velocity().z));
        // The layer fades out as the body rises: 0.9 on the ground, 0.45 halfway, 0 at the top.
        // The descent runs the same formula backwards.
        SetLayerWeight(player, 0.9f - 0.9f * std::min(t, 1.0f));
        co_await NextFrame{};
    }
    // Hold.
    SetShown(UISet, true);
    float k = kHold;
    while (k > 0.0f) {
        k -= Time::deltaTime;
        SetFill(UIFill1, k / kHold);
        SetFill(UIFill2, k / kHold);
        co_await NextFrame{};
    }
    SetShown(UISet, false);
    // Descent.
    while (t > 0.0f) {
        t -= Time::deltaTime;
        SetHeight(t);
        SetLayerWeight(player, 0.9f - 0.9f * std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame{};
    }
    isOn = false;
    if (DecoyRb) DecoyRb->SetUseGravity(true);
    SetShown(Digger1, true);
    SetShown(StacticBody, true);
    SetShown(Digger2, false);
    if (level) {
        level->SetBombButton(true);  // shown again only with bombs in stock
        level->DiggerPower = FormulaPower();
    }
    // The cool-down stored by Grant() is started here, so it counts from the landing and not from
    // the grant.
    if (trigger) trigger->StartCounter();
    if (player && Digger1) player->digger = Digger1->GetComponent<Digger>();
    SetShown(JetPack, false);
    FireTrigger(player, "VehicleChange");
}

int JetPackTrigger::FreeIndex() const {
    return FreeOffer::kJetPack;
}

void JetPackTrigger::Grant() {
    ready = false;
    if (JetPackManager* tool = jetPackManager.Get()) tool->coolDown = JetPackManager::kPadCoolDown;
    SetShown(Meah, false);
    if (JetPackManager* tool = jetPackManager.Get()) tool->Use();
    SetShown(UIPopUp, false);
    PanelButtons(level.Get(), true);
}

void JetpackGround::Update() {
    if (!JetPack) return;
    RaycastHit hit;
    // The marker sits one kUp above the hit point; when the ray finds no ground within reach, it
    // stays where it was.
    if (Physics::Raycast(JetPack->transform().position(), -kUp, kReach, layer, hit))
        transform().SetPosition(hit.point + kUp);
}

}  // namespace siphon
