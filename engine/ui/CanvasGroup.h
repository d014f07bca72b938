#pragma once
// Fades and locks a whole branch of the UI: alpha multiplies every graphic
// below, interactable=false makes every button below non-interactable (and
// look disabled), blocksRaycasts=false lets touches pass through the branch.
#include "engine/core/Behaviour.h"

namespace siphon {

class CanvasGroup : public Behaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace siphon
