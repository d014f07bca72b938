#pragma once
// The preview of a side level on its offer: one short card per side level
// kind, drawn by the game and looping while it shows (gems raining down the
// drop level, a bank bursting into bills, a chest opening in a dungeon). Each
// card carries an Animation whose first clip loops.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class GameObject;

class SideLevelPreview : public Behaviour {
  public:
    /// The cards in clip order: drop level, bonus level, dungeon.
    std::array<Ref<GameObject>, 3> clips;

    /// Shows card `clip` and plays its loop; the others hide. Out of range: none shows (logged).
    void Play(int clip);
    /// The card showing, or -1.
    int playing() const { return playing_; }

  private:
    int playing_ = -1;
};

}  // namespace siphon
