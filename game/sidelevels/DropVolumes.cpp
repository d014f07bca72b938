/*
 * Reacts to colliders in the drop level's volumes: one pays for a valuable and destroys it, one
 * switches its layer while it is inside, and one turns dig objects on and off. Every handler
 * checks the tag first, so other colliders have no effect. The classes share no state; the cash
 * goes through the DropManager.
 */
#include "game/sidelevels/DropVolumes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/sidelevels/DropManager.h"
#include "game/sidelevels/DropSet.h"
#include "game/terrain/IDigObject.h"

namespace siphon {
namespace {

bool IsDropable(const Collider* other) {
    return other && other->gameObject()->CompareTag(Tags::kDropable);
}

}  // namespace

void DropDestroyer::OnTriggerEnter(Collider* other) {
    if (!IsDropable(other)) return;
    GameObject* valuable = other->gameObject();
    // Gone at the end of the frame: a second collider of it must not pay again.
    if (valuable->destroyed()) return;
    // A valuable without DropCash pays 0 and logs a warning, but is still destroyed below.
    auto* cash = valuable->GetComponent<DropCash>();
    const int value = cash ? cash->CashValue : 0;
    if (!cash) Log::Warn("Valuable \"{}\" has no cash value; it pays nothing", valuable->name);
    if (Effect) {
        Effect->transform().SetPosition(valuable->transform().position());
        Effect->Play();
    }
    if (DropManager* m = manager.Get()) {
        m->UpdateCash(value);
        if (m->isHaptic) Haptics::LightImpact();
    }
    Destroy(valuable);
}

void DropTrigger::OnTriggerEnter(Collider* other) {
    if (IsDropable(other)) other->gameObject()->layer = Layers::kDropPass;
}

void DropTrigger::OnTriggerStay(Collider* other) {
    if (!IsDropable(other)) return;
    // A resting body falls asleep and may not notice that its support is gone, so it is woken on
    // each stay callback.
    if (Rigidbody* body = other->attachedRigidbody()) body->WakeUp();
}

void DropTrigger::OnTriggerExit(Collider* other) {
    // The layer goes back to kDefault, not to one remembered on entry.
    if (IsDropable(other)) other->gameObject()->layer = Layers::kDefault;
}

void DropDigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::kCashObject)) return;
    // The dig object is looked up through the parents because the tagged collider may sit on a
    // child.
    if (IDigObject* target = other->gameObject()->GetComponentInParent<IDigObject>())
        target->Activate();
}

void DropDigger::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(Tags::kCashObject)) return;
    if (IDigObject* target = other->gameObject()->GetComponentInParent<IDigObject>())
        target->Deactivate();
}

}  // namespace siphon
