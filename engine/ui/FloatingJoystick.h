#pragma once
// The on-screen joystick of the thumb. Its object's rect is the area where it
// may appear (usually the lower part of the screen): a touch that begins
// there, on nothing in front of it, brings the base up under the finger; the
// knob follows the drag. The direction is the knob's offset divided by
// handleRange, at most length 1; with the default dead zone of 0 even a tiny
// push steers. Released, the base and knob hide and the direction is zero.
//
// Touches reach it through the EventSystem, which hands it only touches that
// no button or panel in front claimed, so put the area behind the HUD (an
// earlier sibling, or a canvas of lower sortOrder). Without authored visuals
// it makes a translucent base and knob of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

class FloatingJoystick : public Behaviour {
  public:
    static constexpr int kNoFinger = -1000;

    float handleRange = 120.0f;     ///< canvas units of knob travel for a full push
    float deadZone = 0.0f;          ///< 0..1; pushes shorter than this read zero
    Ref<RectTransform> background;  ///< the base; a child of this object
    Ref<RectTransform> handle;      ///< the knob; a child of the base

    Vec2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool isHeld() const { return finger_ != kNoFinger; }
    int fingerId() const { return finger_; }

    // Touch handling, called by the EventSystem. A second finger while one
    // holds the joystick is refused (OnPointerDown returns false).
    bool OnPointerDown(int fingerId, Vec2 screenPos);
    void OnDrag(int fingerId, Vec2 screenPos);
    void OnPointerUp(int fingerId);

    void Awake() override;
    void OnEnable() override { ShowVisuals(false); }
    /// Lets go of the finger; the visuals are hidden again on the next OnEnable
    /// (changing children while the hierarchy deactivates is not safe).
    void OnDisable() override {
        finger_ = kNoFinger;
        input_ = Vec2(0.0f);
    }

  private:
    void Release();
    void MakeVisuals();
    void ShowVisuals(bool shown);

    int finger_ = kNoFinger;
    Vec2 start_{0.0f};  ///< screen pixels where the finger went down
    Vec2 input_{0.0f};
    bool ownsVisuals_ = false;
};

}  // namespace siphon
