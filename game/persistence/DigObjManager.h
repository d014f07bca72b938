#pragma once
// The save file's side of the buried dig objects: one state per object, in
// the order the level was authored with, so entry k always restores object k.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/Link.h"
#include "game/core/SaveData.h"
#include "game/core/SavedParts.h"

namespace siphon {

class DigObjManager : public Behaviour {
  public:
    static constexpr int kCrackStages = 4;  ///< a part shows crack stage 0..3

    std::vector<Link<ISavedDigObject>> digObjects;

    /// Authoring: lists every dig object of the loaded scenes that is active.
    void Init();
    /// One entry per listed object; a lost object keeps its place with a fresh state.
    std::vector<DigObjData> Save() const;
    /// Entry k restores object k. Entries that no object can show (negative
    /// parts, a crack stage outside 0..3) are skipped, logged; returns false
    /// when anything was skipped or the list does not match the level.
    bool Load(const std::vector<DigObjData>& list);
};

}  // namespace siphon
