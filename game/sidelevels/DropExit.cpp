/*
 * Shows the exit popup while the player stands in the trigger, and on Exit plays the closing
 * sequence and asks SideLevelExit to leave after `ReturnDelay`. `left_` is set once and never
 * cleared, so the sequence runs once and the popup stays shut afterwards.
 */
#include "game/sidelevels/DropExit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Animation.h"
#include "game/core/SetShown.h"
#include "game/core/Tags.h"
#include "game/player/PlayerCamera.h"
#include "game/sidelevels/SideLevelExit.h"

namespace siphon {

void DropExit::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other) && !left_) SetShown(UIPopUp, true);
}

void DropExit::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) SetShown(UIPopUp, false);
}

void DropExit::Exit() {
    if (left_) return;  // a second tap while the sequence runs
    left_ = true;
    SetShown(UIPopUp, false);
    SetShown(Player, false);
    SetShown(HoleCover, true);
    if (anim) anim->Play();
    if (anim2) anim2->Play();
    // Without a pad the camera keeps its present target.
    if (PlayerCamera* cam = playerCamera.Get(); cam && pad) {
        cam->target = pad;
        cam->lookTarget = pad;
        cam->smooth = EndSmooth;
    }
    // Normal gravity is back before the delay starts, not only when the level is destroyed.
    Physics::SetGravity(Physics::kDefaultGravity);
    SideLevelExit* home = way.Get();
    if (!home)
        Log::Error("The drop level's exit has no way home; staying here");
    else if (!home->Leave(ReturnDelay))
        Log::Info("The drop level runs without the application core; staying here");
}

}  // namespace siphon
