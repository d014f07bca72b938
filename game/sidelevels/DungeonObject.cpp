/*
 * Counts contact time while Active and swaps one stage for the next, until the last one gives way
 * to the contents and onCleared fires once.
 */
#include "game/sidelevels/DungeonObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animation.h"
#include "game/core/SetShown.h"

namespace siphon {

void DungeonObject::Update() {
    if (!Active || Cleared) return;
    t += Time::deltaTime;
    if (t < DigTime) return;
    const int count = static_cast<int>(Parts.size());
    // The check covers an empty Parts, which clears after a single DigTime; three parts at 3 s
    // take 9 s.
    if (i < count) SetShown(Parts[static_cast<size_t>(i)], false);
    if (anim) anim->Play();
    i += 1;
    t = 0.0f;
    if (i < count) {
        SetShown(Parts[static_cast<size_t>(i)], true);
        return;
    }
    SetShown(Spawn, true);
    // The vacuum no longer touches it.
    for (Collider* c : gameObject()->GetComponents<Collider>()) Destroy(c);
    Cleared = true;
    Active = false;
    onCleared.Invoke();
}

}  // namespace siphon
