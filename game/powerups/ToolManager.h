#pragma once
// The part of a re-usable tool that outlives its pad's popup: the cool-down
// left before the pad offers the tool again, which the planet file keeps.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SavedParts.h"

namespace siphon {

class ToolPad;

class ToolManager : public Behaviour, public ISavedCoolDown {
  public:
    float coolDown = 0.0f;  ///< s left
    Ref<ToolPad> trigger;   ///< the level's pad; it registers itself

    float CoolDown() override { return coolDown; }
    /// A restored cool-down: the pad (when there is one) counts it down at once.
    void SetCoolDown(float cd) override;
};

}  // namespace siphon
