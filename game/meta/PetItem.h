#pragma once
// One entry of a pet list: the pet's icon, name and bonus once its fossil is
// assembled in the museum ("???" and a black silhouette until then), and a
// use control that puts it in the list's slot.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Button;
class Image;
class PetController;
class Text;

/// Whether pet `index` may be used: its fossil is assembled in the museum.
bool PetOwned(int index);

class PetItem : public Behaviour {
  public:
    Ref<PetController> controller;
    int PetIndex = 1;  ///< the slot this list fills: 1, or any other value for 2
    int index = 0;
    bool Owned = false;
    Ref<Button> UseButton;
    Ref<Text> NameText;
    Ref<Text> InfoText;
    Ref<Image> icon;

    void OnEnable() override { Config(); }
    void Config();
    void ConfigAll();
    void Use();
};

}  // namespace siphon
