#pragma once
// The side-level gate inside a planet. Walking into it opens a popup with a
// looping preview of the side level that is due (the rocket's rotation, read
// and not moved) and offers it for a rewarded video. Once the video was
// watched the side level loads half a second later without advancing the
// planet, so the player comes back here; the planet remembers that its side
// level was taken and the gate is gone at its next load.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class ChunkManager;
class GameObject;
class SideLevelPreview;
class Text;

class BonusEntry : public Behaviour, public IBonusLevelClear {
  public:
    /// The side level on offer; the names double as the rewarded video's location.
    enum class Leveltype { playDungeonLevel, playBonusLevel, playBonus2Level };

    Ref<GameObject> UIPopUp;            ///< the offer popup
    Ref<SideLevelPreview> videoPlayer;  ///< plays the preview card
    Ref<Text> title;                    ///< the popup's title, named after the offer
    Ref<ChunkManager> level;            ///< the planet the gate stands in
    float loadDelay = 0.5f;             ///< s from the grant to the side level's load

    /// Chooses the offer each time the gate becomes active.
    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// The popup's close control.
    void Close();
    /// The popup's accept control: asks for the video.
    void BonusLevel();
    /// The video was watched to the end.
    void BonusLevelClear() override;

    Leveltype leveltype() const { return leveltype_; }
    static const char* LocationOf(Leveltype type);
    /// The preview card of a side level: 0 drop level, 1 bonus level, 2 dungeon.
    static int ClipOf(Leveltype type);
    bool granted() const { return granted_; }

  private:
    Leveltype leveltype_ = Leveltype::playBonus2Level;
    bool granted_ = false;
};

}  // namespace siphon
