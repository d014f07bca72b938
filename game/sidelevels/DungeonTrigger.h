#pragma once
// The reveal: the camera leaves the player, glides to this spot, a hidden
// body appears there, and the camera glides back; meanwhile the player
// stands still and the game panel's buttons are away.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace siphon {

class ChunkManager;
class PlayerCamera;
class PlayerCtrl;

class DungeonTrigger : public Behaviour {
  public:
    Ref<GameObject> LookTarget;         ///< the camera anchor the reveal moves
    std::function<float(float)> curve;  ///< easing of the moves, t 0..1; none: linear
    Ref<GameObject> Body;               ///< shown halfway through
    Ref<PlayerCamera> camera;           ///< the follow camera
    Ref<PlayerCtrl> player;
    Ref<ChunkManager> level;

    bool revealing() const { return running_; }

    void Deactivate();
    /// Starts the reveal once; later calls do nothing.
    void Reveal();

  private:
    Task Look();
    float Ease(float t) const;

    bool running_ = false;
    bool done_ = false;
};

}  // namespace siphon
