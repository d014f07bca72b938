#pragma once
// The museum over the planet: one fossil on each item of the carousel, its
// missing parts as dark silhouettes and its found parts as bones. Once all
// three parts are found the centred fossil can be assembled for a coin
// reward; an assembled fossil stands whole and unlocks the pet of the same
// index. The back control leaves the museum for the planet.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class ChunkManager;
class GameObject;
class Menu;
class Text;

/// What a fossil's record ("Fossil" + index) says.
struct FossilRecord {
    bool parts[3] = {false, false, false};
    bool assembled = false;

    static FossilRecord Read(int fossil);
    int found() const { return parts[0] + parts[1] + parts[2]; }
    bool assemblable() const { return found() == 3 && !assembled; }
};

class Showcase : public Behaviour {
  public:
    Ref<Menu> menu;
    Ref<GameObject> unlockButton;  ///< the assemble control, shown for a fossil ready to assemble
    Ref<ChunkManager> level;       ///< the planet below: coins, its canvas and its player
    Ref<Text> fossilText;          ///< "Fossil 2 of 7"
    Ref<Text> partsText;           ///< "2 of 3 parts found", "Assembled"
    int assembleReward = 20;       ///< coins for assembling a fossil

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Leaves the museum for the planet.
    void Back();
    /// The carousel centred fossil `value`.
    void CheckUnlockable(int value);
    /// Assembles the centred fossil.
    void Unlock();

    int currentFossil() const { return current; }

  private:
    void ShowItem(int fossil);
    void HoldPlayer(bool held);

    int current = 0;
    bool holdsPlayer_ = false;
};

}  // namespace siphon
