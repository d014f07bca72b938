#pragma once
// The save file's side of the buried cash objects: the number of broken parts
// of each, in the order the level was authored with.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/Link.h"
#include "game/core/SavedParts.h"

namespace siphon {

class CashObjManager : public Behaviour {
  public:
    std::vector<Link<ISavedCashObject>> cashObjects;

    /// Authoring: lists every cash object of the loaded scenes that is active.
    void Init();
    /// One count per listed object; a lost object keeps its place with 0.
    std::vector<int> Save() const;
    /// Entry k sets object k's count. Negative counts are skipped, logged;
    /// returns false when anything was skipped or the list does not match.
    bool Load(const std::vector<int>& list);
};

}  // namespace siphon
