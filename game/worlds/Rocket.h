#pragma once
// The rocket pad of a planet. Standing on it opens the map screen with one
// entry per planet; from there the player launches to the next planet, is
// offered a side level on the way for a rewarded video, or flies back to an
// earlier planet for one. Every launch hides the player, plays the lift-off,
// has the level state save and leave, and moves the current planet on.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"
#include "game/levels/LevelParts.h"

namespace siphon {

class Button;
class ChunkManager;
class GameObject;
class RocketLaunch;
class ScrollRect;
class Transform;

class Rocket : public Behaviour, public IRocketPad, public IRocketGrants {
  public:
    Ref<GameObject> MapUI;       ///< the map screen, shown while the player stands on the pad
    Ref<Button> NextButton;      ///< the next planet's play button, set by its entry
    Ref<ScrollRect> slider;      ///< the vertical list of planets
    Ref<GameObject> PlanetSet;   ///< parent of the entries, planet 1 first
    Ref<GameObject> JetPack;     ///< hidden at lift-off (may be empty)
    Ref<GameObject> Bomb;        ///< hidden at lift-off (may be empty)
    Ref<GameObject> Map;         ///< the list panel, hidden while an offer shows
    Ref<GameObject> Bonus;       ///< offers the drop level
    Ref<GameObject> Bonus2;      ///< offers the bonus level
    Ref<GameObject> Dungeon;     ///< offers the dungeon
    Ref<RocketLaunch> Director;  ///< the lift-off (may be empty)
    Ref<ChunkManager> level;     ///< the level this pad leaves

    // IRocketPad
    void LoadPanets() override;
    void SetNextButtonUsable() override;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// The next planet's play button.
    void TryNext();
    /// Launches to the next planet without a side level.
    void Next();
    /// Accept the offer shown: asks for the video of that side level.
    void BonusLevel();
    void Bonus2Level();
    void DungeonLevel();
    /// Revisits planet `i` for a rewarded video.
    void LoadLevel(int i);

    // IRocketGrants: the video was watched to the end.
    void BonusLevelClear() override;
    void Bonus2LevelClear() override;
    void DungeonLevelClear() override;
    void LoadLevelCleared() override;

    int pendingRevisit() const { return toLoad; }
    /// Launched already: every later launch request is ignored.
    bool launched() const { return launched_; }
    /// The road to the next planet is open (its first star is earned).
    bool RoadOpen() const;

  private:
    enum class Leave { Next, SideLevel, Revisit };
    void Launch(Leave how, const std::string& target);
    void Offer(const char* location);
    void PlayClick();

    int toLoad = 1;
    bool launched_ = false;
};

}  // namespace siphon
