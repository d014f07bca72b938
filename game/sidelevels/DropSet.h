#pragma once
// One layout of the drop level: the parents its valuables lie under. The
// layout is cleared when none of them has a child left.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace siphon {

class DropSet : public Behaviour {
  public:
    std::vector<Ref<GameObject>> DropableParents;

    bool Empty() const {
        for (const Ref<GameObject>& parent : DropableParents)
            if (parent && parent->transform().childCount() > 0) return false;
        return true;
    }
};

/// A valuable of the drop level (tagged "Dropable"): what it pays in the collector.
class DropCash : public Behaviour {
  public:
    int CashValue = 1;
};

}  // namespace siphon
