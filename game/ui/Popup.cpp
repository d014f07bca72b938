#include "game/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace siphon {
namespace {

bool IsPlayer(Collider* other) {
    return other && other->CompareTag("Player");
}

}  // namespace

void Popup::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other) && UIPopUp) UIPopUp->SetActive(true);
}

void Popup::OnTriggerExit(Collider* other) {
    if (IsPlayer(other) && UIPopUp) UIPopUp->SetActive(false);
}

}  // namespace siphon
