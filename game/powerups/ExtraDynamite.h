#pragma once
// Extra dynamite: its pad gives two bombs (free the first time, then for a
// video); its manager keeps the pad's cool-down for the planet file. A bomb
// pickup lying in the level gives one.
#include "engine/core/Template.h"
#include "game/powerups/ToolManager.h"
#include "game/powerups/ToolPad.h"

namespace siphon {

class ExtraDynamiteManager : public ToolManager {};

class ExtraDynamiteTrigger : public ToolPad {
  public:
    Ref<ExtraDynamiteManager> extraDynamiteManager;  ///< set by the scene builder

    int FreeIndex() const override;
    const char* Location() const override { return "extraDynamiteUsed"; }

  protected:
    ToolManager* manager() const override { return extraDynamiteManager.Get(); }
    void Grant() override;
};

class BombCollectable : public Behaviour {
  public:
    Template Effect;          ///< made where the pickup lay
    Ref<ChunkManager> level;  ///< set by the scene builder

    void OnTriggerEnter(Collider* other) override;

  private:
    bool taken_ = false;
};

}  // namespace siphon
