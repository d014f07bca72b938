#pragma once
// The character under the thumb. It is split in two: the physics body (`rb`,
// on the `PlayerDecoy` object) is pushed on every physics step, and the
// visible root (the object carrying this component) glides after it every
// frame while the `Body` model turns to face the steering direction. It also
// shows the skin, vacuum and vehicle the shop selected and holds the pets.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace siphon {

class Animator;
class Digger;
class FloatingJoystick;
class PlayerCamera;
class Rigidbody;

class PlayerCtrl : public Behaviour {
  public:
    Ref<FloatingJoystick> joystick;
    Ref<PlayerCamera> cam;
    Ref<Digger> digger;           ///< the vacuum volume in use; tools swap it while they run
    Ref<GameObject> PlayerDecoy;  ///< the physics body's object; the visible root follows it
    Ref<GameObject> Body;         ///< the model that turns towards the steering direction
    Ref<Animator> animator;
    Ref<Animator> staticAnimator;  ///< mirrors vehicle changes while it is enabled
    float MoveSpeed = 2000.0f;  ///< push strength; the level state sets it from the speed formula
    Ref<Rigidbody> rb;
    Ref<GameObject> Pet1Point;
    Ref<GameObject> Pet2Point;
    bool canMove = true;  ///< the drone clears it while it holds the camera
    std::vector<Ref<GameObject>> SkinSets;
    std::vector<Ref<GameObject>> GunSets;
    std::vector<Ref<GameObject>> VehicleSets;

    /// Shows the three stored choices ("CurSkin", "CurVacuum", "CurVehicle").
    void SetSkins();
    void ChangeSkin(int value);
    void ChangeGun(int value);
    void ChangeVehicle(int value);
    /// Replaces the pet on its anchor by a fresh one made from `pet`, at half size.
    void SetPet1(const Template& pet);
    void SetPet2(const Template& pet);
    void ClearPet1();
    void ClearPet2();

    int currentSkinIndex() const { return currentSkin; }
    int currentGunIndex() const { return currentGun; }
    int currentVehicleIndex() const { return currentVehicle; }
    /// The steering of the last frame in the body's frame (x sideways, z forward).
    Vec3 steering() const { return moveDir; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    /// Hides the shown entry of `sets` and shows entry `value`; false (logged) when
    /// there is no such entry, and nothing changes.
    bool Swap(std::vector<Ref<GameObject>>& sets, int& current, int value, const char* kind);
    void SetPet(Ref<GameObject>& anchor, const Template& pet);
    void ClearPet(Ref<GameObject>& anchor);

    float TSV = 0.0f;  ///< angular velocity of the turning smoother, deg/s
    Vec3 moveDir{0.0f};
    float speed = 0.0f;  ///< the animation's speed value
    int currentSkin = 0;
    int currentGun = 0;
    int currentVehicle = 0;
};

}  // namespace siphon
