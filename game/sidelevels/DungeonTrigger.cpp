/*
 * Plays a one-time camera trip to this spot and back, showing Body at the far end. Reveal starts
 * the Look coroutine, which lends the camera a movable anchor, blocks the player for the duration
 * and then gives everything back.
 */
#include "game/sidelevels/DungeonTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/SetShown.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"

namespace siphon {

void DungeonTrigger::Deactivate() {
    SetShown(Body, false);
}

void DungeonTrigger::Reveal() {
    if (done_ || !LookTarget || !camera) return;
    // Never reset, so the reveal can't start a second time.
    done_ = true;
    StartCoroutine(Look());
}

float DungeonTrigger::Ease(float t) const {
    // The last step usually takes t past 1, for example 0.99 + 0.02; the clamp ends the move
    // exactly at its end point.
    const float f = std::clamp(t, 0.0f, 1.0f);
    return curve ? curve(f) : f;
}

Task DungeonTrigger::Look() {
    running_ = true;
    if (level) level->SetGPButton(false);
    if (player) player->canMove = false;

    PlayerCamera* cam = camera.Get();
    Ref<GameObject> home = cam->target;
    Ref<GameObject> homeLook = cam->lookTarget;
    Transform& anchor = LookTarget->transform();
    // The anchor starts where the camera's target is, so switching targets causes no jump.
    if (home) {
        anchor.SetPosition(home->transform().position());
        anchor.SetRotation(home->transform().rotation());
    }
    cam->target = LookTarget;
    cam->lookTarget = LookTarget;

    const Vec3 start = anchor.position();
    const Vec3 end = transform().position();
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::deltaTime;
        anchor.SetPosition(glm::mix(start, end, Ease(t)));
        co_await NextFrame{};
    }
    SetShown(Body, true);
    co_await WaitForSeconds(1.0f);
    t = 0.0f;
    while (t < 1.0f) {
        t += Time::deltaTime;
        anchor.SetPosition(glm::mix(end, start, Ease(t)));
        co_await NextFrame{};
    }

    if (player) player->canMove = true;
    // The camera is fetched again because it may have been destroyed during the waits.
    if (PlayerCamera* c = camera.Get()) {
        c->target = home;
        c->lookTarget = homeLook ? homeLook : home;
    }
    if (level) level->SetGPButton(true);
    running_ = false;
}

}  // namespace siphon
