/*
 * Collects an object entering the trigger if it has the cash tag and an ICollectableCash
 * component, and ignores others.
 */
#include "game/selling/CashCollector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"

namespace siphon {

void CashCollector::OnTriggerEnter(Collider* other) {
    GameObject* go = other->gameObject();
    if (!go->CompareTag(Tags::kCash)) return;
    if (auto* cash = go->GetComponent<ICollectableCash>()) cash->Collect();
}

}  // namespace siphon
