/*
 * Turns the player's exit into a delayed request, with co holding the one wait in progress.
 */
#include "game/worlds/ShipArea.h"

#include "engine/physics/Collider.h"
#include "game/core/GameCore.h"

namespace siphon {

void ShipArea::OnTriggerExit(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (co) StopCoroutine(co);
    co = StartCoroutine(AskLater());
}

Task ShipArea::AskLater() {
    co_await WaitForSeconds(kDelay);
    // Emptied once the wait is over, so a later exit has no old wait to stop.
    co = {};
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("baseExit");
}

}  // namespace siphon
