/*
 * Adds up time while `Active` and breaks one entry of `Parts` each time `DigTime` is reached,
 * until the colliders are destroyed and Update stays idle. Deactivate keeps `t`, so a part resumes
 * where contact stopped.
 */
#include "game/sidelevels/DropDigObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animation.h"

namespace siphon {

void DropDigObject::Update() {
    if (!Active || Cleared) return;
    t += Time::deltaTime;
    if (t < DigTime) return;
    // An empty list still clears the object after one `DigTime`.
    if (i < static_cast<int>(Parts.size())) {
        if (GameObject* part = Parts[static_cast<size_t>(i)].Get()) {
            part->SetActive(false);
            if (Effect) Effect.Instantiate(nullptr, part->transform().position(), Identity());
        }
    }
    if (anim) anim->Play();
    i += 1;
    t = 0.0f;
    if (i >= static_cast<int>(Parts.size())) {
        for (Collider* c : gameObject()->GetComponents<Collider>()) Destroy(c);
        Cleared = true;
        Active = false;
    }
}

}  // namespace siphon
