#pragma once
// A dungeon portal. As an entry it stands on a planet and offers the next
// dungeon for a rewarded video; as an exit it stands in the dungeon and
// takes the player back to the current planet with the coins earned.
//
// A watched "playDungeonLevel" video reaches an entry portal through the
// side-level grant the core gives any target without a rocket
// (IBonusLevelClear), so the portal needs nothing of its own in the core.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class ChunkManager;
class SideLevelExit;

class DungeonPortal : public Behaviour, public IBonusLevelClear {
  public:
    bool isEntry = true;
    Ref<GameObject> portalCanvas;  ///< the popup
    Ref<GameObject> EntryPanel;
    Ref<GameObject> ExitPanel;
    Ref<ChunkManager> level;  ///< the level it stands in
    Ref<SideLevelExit> way;   ///< exit: the dungeon's way home

    bool left() const { return left_; }

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    /// The popup's close button.
    void Close();
    /// Entry: asks for the video.
    void BonusLevel();
    /// Entry: the video was watched; the dungeon loads.
    void BonusLevelClear() override;
    /// Exit: back to the planet.
    void Return();

  private:
    void HidePopup();

    bool left_ = false;
};

}  // namespace siphon
