#pragma once
// The save file's side of the boost pads: a used pad destroys itself, and the
// save remembers which of the manager's children still stand so that a used
// pad stays gone after a restore.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class GameObject;

class PowerUpsManager : public Behaviour {
  public:
    std::vector<Ref<GameObject>> powerUps;

    /// Authoring: lists every child of the manager.
    void Init();
    /// Per listed pad, whether it still exists.
    std::vector<bool> Save() const;
    /// Destroys every pad whose flag is false. Returns false when the list
    /// does not match the pads (those that line up are still applied).
    bool Load(const std::vector<bool>& list);
};

}  // namespace siphon
