/*
 * Switches the linked object on when the player enters the trigger and off on leaving; other
 * colliders change nothing.
 */
#include "game/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"

namespace siphon {
void Popup::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other) && UIPopUp) UIPopUp->SetActive(true);
}

void Popup::OnTriggerExit(Collider* other) {
    if (IsPlayer(other) && UIPopUp) UIPopUp->SetActive(false);
}

}  // namespace siphon
