#pragma once
// An authoring aid: marks the objects whose changes made while playing may
// be kept. At run time it only answers whether its mark is valid: not
// nested inside another enabled mark, and over no static scenery.
#include <vector>

#include "engine/core/Behaviour.h"

namespace siphon {

class SavePlayModeChanges : public Behaviour {
  public:
    bool IsValid() const;
    bool AnyAncestorHasThisComponent() const;
    bool AnyDescendentIsStatic() const;

  private:
    /// From the parent upwards.
    std::vector<GameObject*> Ancestors() const;
    /// Depth first, this object not included.
    std::vector<GameObject*> Descendants() const;
};

}  // namespace siphon
