#pragma once
// One planet's entry on the rocket's map: its number, the stars earned on it,
// the you-are-here marker on the current planet, the play button on the next
// planet and a revisit button on every other unlocked planet. Set up once
// when the level starts; refreshed each time the map opens, so a star earned
// meanwhile shows.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class GameObject;
class Image;
class Rocket;
class Text;

class PlanetUIElement : public Behaviour {
  public:
    Ref<GameObject> PlayButton;
    Ref<GameObject> RevisitButton;
    Ref<GameObject> Unlocked;  ///< the unlocked look
    Ref<GameObject> YAH;       ///< you are here
    Ref<Text> Level;
    std::array<Ref<GameObject>, 3> Stars;

    void Load(Rocket& rocket);
    void OnEnable() override;

    int index() const { return Index; }

  private:
    void ShowStars(int n);
    void ShowUnlocked();

    int Index = 0;
};

}  // namespace siphon
