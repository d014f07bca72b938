#pragma once
// The follow camera. It rests while the player's look point stays inside a
// box around the screen centre and starts to follow when the point leaves
// it; it then glides towards a spot derived from the followed transform,
// turns towards the look point and rests again once it is close. Scenery
// that comes between the camera and the player is faded to a quarter.
//
// The box test uses the look point's screen position relative to the screen
// centre (x right, y up), in pixels of the 1080 x 1920 portrait screen the
// box was tuned on, scaled to the real screen as the canvas scales its
// layout: with the default box a point at (150, 300) from the centre rests,
// (150, 360) or (-210, 0) follows, and on a 540 x 960 window every pixel
// counts twice. A point behind the camera always follows.
//
// Near the rim of the play area the camera stops short: the point it aims
// at stays a margin inside the rim (more ahead of the camera, where the view
// reaches far, than behind it or to the sides), so the player walks on towards the screen's
// edge while the wall and the sky beyond it keep to a strip of the view.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Camera;
class Collider;

class PlayerCamera : public Behaviour {
  public:
    Ref<GameObject> target;      ///< the followed transform
    Ref<GameObject> lookTarget;  ///< the point kept on screen; its forward is the camera's up
    Ref<GameObject> decoy;       ///< a spare transform the wanted rotation is worked out on
    float dis = 2.5f;   ///< spherical mode: how far the followed position is scaled from the origin
    Vec3 offSet{0.0f};  ///< m from the followed transform (its own axes when spherical)
    Ref<GameObject> cam;  ///< the camera rig that is moved and turned
    float smooth = 0.8f;  ///< per second, blend rate of position and rotation
    bool Spherical = true;
    std::uint32_t layer = 0;  ///< layers whose colliders fade when they block the view
    Ref<Camera> myCamera;     ///< the camera of the screen-box test
    bool deattach = false;    ///< while true the camera does nothing
    Vec2 restBox{200.0f,
                 350.0f};  ///< reference pixels from the screen centre the look point may stray
    Vec2 referenceScreen{1080.0f, 1920.0f};  ///< the screen the box is measured on
    /// m from the world's up axis to the rim's inner face; 0: no rim to keep off.
    float rimRadius = 0.0f;
    /// m the aim stays inside the rim: x ahead of the camera, y behind it, z to its sides.
    Vec3 rimMargin{0.0f};
    static inline PlayerCamera* instance = nullptr;

    static constexpr float kBlockedAlpha = 0.25f;
    static constexpr float kViewRayStart = 1.0f;   ///< m ahead of the camera the view check starts
    static constexpr float kViewRayLength = 8.0f;  ///< m the view check reaches
    static constexpr float kRestDistance = 0.5f;   ///< m from its goal where the camera rests

    bool following() const { return recenter; }
    Collider* fadedCollider() const;
    /// Where the camera goes now, from the followed transform, held back near the rim.
    Vec3 Goal() const;
    /// What the camera aims at: the look point, or the nearest spot the rim allows.
    Vec3 AimPoint() const;
    /// The aim's screen position relative to the screen centre, in reference
    /// pixels; false when it cannot be seen (no camera, or the point is behind it).
    bool LookPointOnScreen(Vec2& fromCentre) const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    /// The goal as the followed transform alone gives it.
    Vec3 FollowSpot() const;
    /// How far the rim moves the aim (and with it the goal) from the look point.
    Vec3 RimShift() const;
    void CheckView();
    static void SetAlpha(Collider* collider, float alpha);

    bool recenter = true;
    Ref<Collider> inWay;
};

}  // namespace siphon
