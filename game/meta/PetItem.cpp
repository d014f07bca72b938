/*
 * Fills one row of a pet list and puts its pet in a slot. Ownership comes from the fossil records
 * that the museum writes, and the slots belong to the station. After a choice, ConfigAll refreshes
 * the neighbouring rows as well.
 */
#include "game/meta/PetItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/meta/PetController.h"
#include "game/ui/AudioManager.h"

namespace siphon {

// Reads the fourth character, the one Showcase::Unlock sets: "1111" is owned, "1110" has all its
// parts but is not.
bool PetOwned(int index) {
    const std::string fossil = prefs::FossilKey(index).Get();
    return fossil.size() > 3 && fossil[3] == '1';
}

void PetItem::Config() {
    PetController* station = controller.Get();
    if (!station || index < 0 || index >= static_cast<int>(station->petInfos.size())) return;
    const PetInfo& pet = station->petInfos[static_cast<std::size_t>(index)];
    Owned = PetOwned(index);
    if (icon) {
        icon->icon = pet.icon;
        icon->color = Owned ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f};
    }
    if (NameText) NameText->text = Owned ? pet.name : "???";
    if (InfoText) InfoText->text = Owned ? PetDescription(pet) : "???";
    // A pet in either slot cannot be chosen again, which keeps one pet from giving its bonus
    // twice.
    if (UseButton)
        UseButton->interactable = Owned && !station->isPet1(index) && !station->isPet2(index);
}

void PetItem::ConfigAll() {
    Transform* parent = transform().parent();
    if (!parent) return Config();
    for (Transform* child : parent->children())
        if (auto* item = child->gameObject()->GetComponent<PetItem>()) item->Config();
}

// The use control is only usable under the rule in Config; a press that
// arrives anyway must not put a locked pet, or one pet twice, in the slots.
void PetItem::Use() {
    PetController* station = controller.Get();
    if (!station || !PetOwned(index) || station->isPet1(index) || station->isPet2(index)) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
    if (PetIndex == 1)
        station->SetPet1(index);
    else
        station->SetPet2(index);
    // The pet that was replaced becomes usable again and the chosen one stops being so, which
    // changes two rows, not just this one.
    ConfigAll();
}

}  // namespace siphon
