#pragma once
// Plays the game panel's buttons in and out as their animator's "Active"
// parameter says: station popups switch it off while they are open, so the
// buttons fade away and take no touches until it is on again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Animator;
class CanvasGroup;

class PanelButtonsFader : public Behaviour {
  public:
    Ref<Animator> animator;
    Ref<CanvasGroup> group;
    float fadeSeconds = 0.2f;  ///< s for a full fade, unscaled (popups may pause the game)

    void Update() override;
};

}  // namespace siphon
