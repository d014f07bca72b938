/*
 * Each frame either pushes one deadline ahead of game time or, once that deadline is reached,
 * spends it on a request; an empty joystick link counts as idling.
 */
#include "game/core/IdleChecker.h"

#include "engine/core/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/GameCore.h"

namespace siphon {

void IdleChecker::Update() {
    GameCore* core = GameCore::Instance();
    if (!core) return;
    FloatingJoystick* stick = joystick.Get();
    if (stick && glm::length(stick->Direction()) > 0.0f) {
        timeStamp = Time::time + kAfterMovement;
    } else if (timeStamp <= Time::time) {
        timeStamp = Time::time + kRepeat;
        core->ShowInterstitials("playerIdle");
    }
}

}  // namespace siphon
