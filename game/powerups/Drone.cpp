/*
 * Runs the drone pad: the trigger methods open and close the offer, UseCleared() accepts the
 * grant, and FillAndReset() plays the whole trip as one coroutine. The trip empties the stack,
 * lends the camera to the drone, flies out, returns the camera, waits, and flies home. Active is
 * false for all of that time, which blocks both new offers and a second grant. Each leg runs a
 * progress value t from 0 to 1 and clamps it, so a long frame cannot overshoot the end point.
 */
#include "game/powerups/Drone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animation.h"
#include "game/core/GameCore.h"
#include "game/core/QuestType.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/ore/Ore.h"
#include "game/ore/Stacker.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "game/powerups/FreeOffer.h"
#include "game/powerups/PadHelpers.h"

namespace siphon {
namespace {

constexpr const char* kLocation = "droneUsed";
constexpr float kPadHeight = 1.5f;  ///< m, the body's height on its pad
constexpr float kLift = 3.5f;       ///< m it rises before flying
const Vec3 kAboveStation(-2.0f, 5.0f, 0.0f);

bool IsPlayer(Collider* other) {
    return other && other->gameObject()->CompareTag("Player");
}

}  // namespace

void Drone::OnTriggerEnter(Collider* other) {
    if (!Active || !IsPlayer(other)) return;
    SetShown(UIPopUp, true);
    PanelButtons(level.Get(), false);
    if (FreeOffer::IsFree(FreeOffer::kDrone) || unlocked) {
        SetShown(Free, true);
        return;
    }
    SetShown(Free, false);
    if (GameCore* core = GameCore::Instance()) core->RewardButtonShown(kLocation);
}

void Drone::OnTriggerExit(Collider* other) {
    if (!Active || !IsPlayer(other)) return;
    SetShown(UIPopUp, false);
    PanelButtons(level.Get(), true);
}

void Drone::Use() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked(kLocation, gameObject());
}

void Drone::UseCleared() {
    if (!Active) return;  // a second grant while away would start a second flight
    if (FreeOffer::IsFree(FreeOffer::kDrone)) FreeOffer::MarkUsed(FreeOffer::kDrone);
    unlocked = true;
    StartCoroutine(FillAndReset());
}

Task Drone::FillAndReset() {
    ReportQuestEvent(static_cast<int>(QuestType::UseDrone));
    // With Active false, OnTriggerExit() returns early, so the popup and the panel buttons have to
    // be put right here, not when the player leaves.
    Active = false;
    SetShown(UIPopUp, false);
    PanelButtons(level.Get(), true);
    if (player) player->canMove = false;
    if (dropAnim) dropAnim->Play();

    // Unloading: two pieces a frame, each sold as it reaches the drone.
    const Link<ICashConveyor> conveyor = level ? level->gears : Link<ICashConveyor>();
    while (stacker && !stacker->isEmpty()) {
        for (int pass = 0; pass < 2; ++pass) {
            Transform& anchor = stacker->transform();
            // Tested on each pass, since the first pass of a frame may have taken the last piece.
            if (anchor.childCount() == 0 || !CollectPoint) continue;
            stacker->RemoveObj(1);
            Ore* piece =
                anchor.GetChild(anchor.childCount() - 1)->gameObject()->GetComponent<Ore>();
            if (piece) piece->Collect(&CollectPoint->transform(), Vec3(0.0f), conveyor);
        }
        co_await NextFrame{};
    }

    // The camera follows the drone.
    if (dropAnim) dropAnim->Stop();
    // Both camera targets are remembered before they are replaced, so that they can be given back
    // after the flight.
    Ref<GameObject> oTar = camera ? camera->target : Ref<GameObject>();
    Ref<GameObject> oLook = camera ? camera->lookTarget : Ref<GameObject>();
    // The look point is first moved onto the camera's current target, so switching to it causes no
    // jump. As a child of the body it is then carried along by the flight.
    if (LookTarget && oTar) {
        LookTarget->transform().SetPosition(oTar->transform().position());
        LookTarget->transform().SetRotation(oTar->transform().rotation());
    }
    if (camera && LookTarget) {
        camera->target = LookTarget;
        camera->lookTarget = LookTarget;
    }

    // Lift-off.
    float t = 0.0f;
    // t gains 5 per second, so the lift takes about 0.2 s. The body goes from 1.5 m to 5 m above
    // its parent; with the default curve, t = 0.5 gives 3.25 m.
    while (t < 1.0f) {
        t += 5.0f * Time::deltaTime;
        if (Body)
            Body->transform().SetLocalPosition(
                Vec3(0.0f, kPadHeight + kLift * std::clamp(curve(t), 0.0f, 1.0f), 0.0f));
        co_await NextFrame{};
    }
    // Out to the station.
    const Vec3 IP = Body ? Body->transform().position() : transform().position();
    // Without a station the drone still makes its trip, to the same offset from its own lifted
    // position.
    const Vec3 DP = (DropPoint ? DropPoint->transform().position() : IP) + kAboveStation;
    t = 0.0f;
    while (t < 1.0f) {
        t += Time::deltaTime;
        if (Body) Body->transform().SetPosition(Lerp(IP, DP, std::clamp(curve(t), 0.0f, 1.0f)));
        co_await NextFrame{};
    }
    // The camera goes back to the player.
    t = 0.0f;
    const Vec3 ILP = LookTarget ? LookTarget->transform().position() : DP;
    while (t < 1.0f) {
        t += Time::deltaTime;
        // The target's position is read again each frame, so the look point ends on it even if it
        // has moved. Just the look point travels here; the body stays above the station.
        if (LookTarget && oTar)
            LookTarget->transform().SetPosition(
                Lerp(ILP, oTar->transform().position(), std::clamp(curve(t), 0.0f, 1.0f)));
        co_await NextFrame{};
    }
    if (camera) {
        camera->target = oTar;
        // Back to the point it looked at before, not the body: the view ahead stays.
        camera->lookTarget = oLook ? oLook : oTar;
    }
    // The player is freed before the wait, so the drone's stay at the station and its way home do
    // not hold up play.
    if (player) player->canMove = true;
    co_await WaitForSeconds(kAway);

    // Home and down.
    t = 0.0f;
    // The return leg and the descent are linear; they do not use curve.
    while (t < 1.0f) {
        t += Time::deltaTime;
        if (Body) Body->transform().SetPosition(Lerp(DP, IP, std::clamp(t, 0.0f, 1.0f)));
        co_await NextFrame{};
    }
    t = 0.0f;
    while (t < 1.0f) {
        t += 5.0f * Time::deltaTime;
        // Mirrors the lift: local height falls from 5 m back to 1.5 m in about 0.2 s.
        if (Body)
            Body->transform().SetLocalPosition(
                Vec3(0.0f, kPadHeight + kLift - kLift * std::clamp(t, 0.0f, 1.0f), 0.0f));
        co_await NextFrame{};
    }
    // Set last, so the pad makes no offer until the body is down.
    Active = true;
}

}  // namespace siphon
