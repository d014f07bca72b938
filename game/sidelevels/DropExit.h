#pragma once
// The drop level's exit pad. Standing on it shows its popup; leaving by it
// hides the player, covers the hole, plays the exit sequence with the camera
// on the pad, brings the normal gravity back and returns to the planet.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Animation;
class DropManager;
class PlayerCamera;
class SideLevelExit;

class DropExit : public Behaviour {
  public:
    Ref<GameObject> UIPopUp;
    Ref<GameObject> Player;
    Ref<GameObject> HoleCover;  ///< shown on exit
    Ref<Animation> anim;
    Ref<Animation> anim2;
    Ref<PlayerCamera> playerCamera;
    Ref<GameObject> pad;       ///< what the camera looks at on the way out
    float EndSmooth = 5.0f;    ///< the camera's smoothing on the way out
    float ReturnDelay = 1.5f;  ///< s of the exit sequence before the planet loads
    Ref<SideLevelExit> way;    ///< the way home

    bool left() const { return left_; }

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    /// The popup's leave button.
    void Exit();

  private:
    bool left_ = false;
};

}  // namespace siphon
