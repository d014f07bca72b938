#pragma once
// The drone pad: for a video (free the first time ever, and again for the
// rest of the visit once granted) the drone takes the whole stack two pieces
// a frame, each sold as it arrives, lifts off and flies to above the selling
// station with the camera following, hands the camera back to the player,
// and ten seconds later flies home and lands, ready again. The player stands
// still from the grant until the camera is back.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class Animation;
class ChunkManager;
class GameObject;
class PlayerCamera;
class PlayerCtrl;
class Stacker;

class Drone : public Behaviour, public IUseCleared {
  public:
    static constexpr float kAway = 10.0f;  ///< s it waits above the station

    Ref<GameObject> UIPopUp;
    Ref<GameObject> CollectPoint;  ///< where the pieces fly to; rides with the body
    Ref<GameObject> Body;          ///< the drone itself, moved by the flight
    Ref<GameObject> Free;
    Ref<Animation> dropAnim;     ///< plays while the pieces fly in
    Ref<GameObject> LookTarget;  ///< the point the camera follows; a child of the body
    std::function<float(float)> curve = [](float t) { return t * t * (3.0f - 2.0f * t); };
    Ref<ChunkManager> level;    ///< set by the scene builder
    Ref<Stacker> stacker;       ///< the player's stack, set by the scene builder
    Ref<PlayerCtrl> player;     ///< set by the scene builder
    Ref<PlayerCamera> camera;   ///< the follow camera, set by the scene builder
    Ref<GameObject> DropPoint;  ///< the selling station, set by the scene builder

    void Use();
    void UseCleared() override;
    bool active() const { return Active; }
    bool busy() const { return !Active; }

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    Task FillAndReset();
    bool Offered() const;

    bool Active = true;
    bool unlocked = false;
};

}  // namespace siphon
