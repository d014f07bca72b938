#pragma once
// Routes touches to the UI, once per frame in BeginFrame. Add it to the
// Application after the platform service, so it sees the input fed for this
// frame (headless runs add it too):
//   app.AddService(std::make_unique<EventSystem>());
//
// A touch that begins is hit-tested front to back (higher canvas sortOrder
// first, then later siblings before earlier ones, children before parents).
// The front-most raycast target takes it, and the first button and the first
// scroll view at or above that target get it; a joystick area takes it only
// when nothing in front of it does. A button clicks when the touch ends on it
// again; moving the finger past dragThreshold inside a scroll view starts a
// scroll drag and cancels the press. Hidden, disabled and non-interactable
// buttons never click.
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace siphon {

class Button;
class FloatingJoystick;
class GameObject;
class Graphic;
class ScrollRect;

class EventSystem : public EngineService {
  public:
    struct Hit {
        GameObject* object = nullptr;          ///< what was hit; nullptr for nothing
        Graphic* graphic = nullptr;            ///< the raycast target, unless a joystick area
        FloatingJoystick* joystick = nullptr;  ///< the joystick whose area was hit
    };

    EventSystem();
    ~EventSystem() override;
    const char* ServiceName() const override { return "EventSystem"; }
    void BeginFrame() override { Process(); }

    /// The running event system, or nullptr.
    static EventSystem* Instance() { return instance_; }

    /// Routes this frame's touches. BeginFrame calls it.
    void Process();

    /// The front-most raycast target or joystick area under a screen point.
    static Hit Raycast(Vec2 screenPos);
    /// True when a UI graphic that takes touches lies under the point; a
    /// joystick area is play field, not UI.
    static bool IsPointerOverUI(Vec2 screenPos);
    /// True while this finger belongs to a button, a scroll view or a blocking
    /// panel; false for a joystick finger or a finger it does not know.
    bool IsClaimedByUI(int fingerId) const;

    float dragThreshold = 10.0f;  ///< pixels a finger moves before a press turns into a drag

  private:
    struct Pointer {
        int fingerId = 0;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
        bool claimed = false;  ///< began on a UI target rather than a joystick area
        Ref<Button> press;
        bool pressShown = false;  ///< counted in the button's pressed look
        Ref<ScrollRect> scroll;
        bool dragging = false;
        Ref<FloatingJoystick> joystick;
        bool seen = false;
    };

    void Begin(int fingerId, Vec2 position);
    void Move(Pointer& p, Vec2 position);
    /// The finger is up (or gone): ends its drag and clicks its button.
    void Finish(int fingerId, Vec2 position, bool canceled);
    void SetPressShown(Pointer& p, bool shown);
    Pointer* Find(int fingerId);

    static EventSystem* instance_;
    std::vector<Pointer> pointers_;
};

}  // namespace siphon
