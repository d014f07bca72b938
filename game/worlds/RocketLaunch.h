#pragma once
// The lift-off a player watches: the engine lights with flame and roar, the
// rocket shudders on its pad, then climbs ever faster while the camera lets
// go of the (hidden) player and follows it up. It only moves the model,
// the flame and the camera; the level state decides what loads next.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace siphon {

class AudioSource;
class GameObject;
class ParticleSystem;
class PlayerCamera;

class RocketLaunch : public Behaviour {
  public:
    Ref<GameObject> rocket;       ///< the model that flies
    Ref<ParticleSystem> flame;    ///< under the nozzle
    Ref<AudioSource> sound;       ///< the roar
    Ref<PlayerCamera> follow;     ///< the level's camera, taken over while the rocket climbs
    float ignition = 0.7f;        ///< s the rocket shudders on the pad before it climbs
    float acceleration = 7.0f;    ///< m/s² of the climb
    float flight = 3.5f;          ///< s from lift-off to the end of the sequence
    float cameraDistance = 9.0f;  ///< m the camera keeps from the rocket
    float cameraLag = 2.5f;       ///< per second, how fast the camera closes in

    void Play();
    bool playing() const { return playing_; }
    /// m the rocket has climbed above its pad.
    float height() const { return height_; }

  private:
    Task Fly();
    void FollowWithCamera(float dt);

    bool playing_ = false;
    float height_ = 0.0f;
    float cameraFloor_ = 0.0f;  ///< the camera's height when the launch began
};

}  // namespace siphon
