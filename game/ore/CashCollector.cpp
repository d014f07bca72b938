/*
 * Collects a piece of cash when an object tagged "Cash" that has an ICollectableCash component
 * enters the trigger.
 */
#include "game/ore/CashCollector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace siphon {

void CashCollector::OnTriggerEnter(Collider* other) {
    GameObject* go = other->gameObject();
    if (!go->CompareTag("Cash")) return;
    if (auto* cash = go->GetComponent<ICollectableCash>()) cash->Collect();
}

}  // namespace siphon
