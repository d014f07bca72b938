#pragma once
// The museum's carousel: a row of item nodes laid out every frame from one
// scroll position, the centred item brought forward and square to the camera,
// the others turned away and pressed together towards the sides. A step
// glides the position to the next item in half a second and tells the
// showcase which item is centred. It opens on the fossil found last.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/ui/SwipeDetector.h"

namespace siphon {

class GameObject;
class Showcase;

/// The display parts of one fossil on the carousel.
struct MuseumItem {
    Ref<GameObject> mainBody;                    ///< the assembled fossil
    std::array<Ref<GameObject>, 3> silhouettes;  ///< shown while the part is missing
    std::array<Ref<GameObject>, 3> pieces;       ///< shown once the part is found
};

/// Where an item stands at scroll offset `offset` (0: centred), in the carousel's space.
struct MenuItemPose {
    float x = 0.0f;
    float z = 0.0f;
    float turn = 0.0f;  ///< degrees about the vertical axis
};

class Menu : public Behaviour, public ISwipeSteps {
  public:
    int startingMenuItem = 1;     ///< 1-based item centred at the opening; read from "LastFossil"
    int CurrentIndex = 0;         ///< 0-based item the last step went to
    float menuItemAngle = 50.0f;  ///< degrees of turn of an item beside the centre
    float distanceBetweenMenus = 1.0f;  ///< scroll distance between items; cut to a multiple of 0.5
    float zOffsetForCentredItem = 0.5f;  ///< how far the centred item comes forward (towards -z)
    float glideSeconds = 0.5f;           ///< one step's glide, easing out
    Ref<Showcase> showcase;
    std::vector<MuseumItem> menuItems2;
    std::vector<Ref<GameObject>> menuItems;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// +1 steps to the previous item, -1 to the next one.
    void LockToTarget(int direction) override;
    /// Settles on the item nearest the centre.
    void LockToClosest();

    float currentMenuPosition() const { return _currentMenuPosition; }
    /// The scroll position that centres item `index`.
    float PositionOf(int index) const { return distanceBetweenMenus * (index + 1); }
    MenuItemPose Place(float offset) const;

  private:
    void Layout();
    void GlideTo(int index);
    Task Glide(float from, float to);

    float _centreOffset = 1.0f;  ///< half-width of the centre zone, in scroll units
    float _currentMenuPosition = 0.0f;
    Coroutine glide_;
};

}  // namespace siphon
