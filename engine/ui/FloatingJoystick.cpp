/*
 * Turns the drag of one finger into a direction and moves the base and knob to match.
 * OnPointerDown takes the finger and fixes the start point, OnDrag measures from that point, and
 * Release or OnDisable clears both finger and direction. The stored finger id guards the drag and
 * release calls, so other fingers have no effect.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace siphon {

void FloatingJoystick::Awake() {
    if (!GetComponent<RectTransform>()) {
        Log::Warn("FloatingJoystick '{}' has no RectTransform; it covers its parent", name());
        gameObject()->AddComponent<RectTransform>()->Stretch();
    }
    if (!background) MakeVisuals();
}

void FloatingJoystick::MakeVisuals() {
    ownsVisuals_ = true;
    auto makeCircle = [](const char* objectName, Transform* parent, Color color) {
        GameObject* go = GameObject::Create(objectName, parent);
        auto* rect = go->AddComponent<RectTransform>();
        auto* image = go->AddComponent<Image>();
        image->shape = ImageShape::Circle;
        image->color = color;
        // The circles are drawn in front of the area, so as raycast targets they would take
        // touches away from it.
        image->raycastTarget = false;
        return rect;
    };
    background = makeCircle("JoystickBase", &transform(), Color(1.0f, 1.0f, 1.0f, 0.25f));
    handle = makeCircle("JoystickKnob", &background->transform(), Color(1.0f, 1.0f, 1.0f, 0.6f));
}

void FloatingJoystick::ShowVisuals(bool shown) {
    if (RectTransform* base = background.Get()) base->gameObject()->SetActive(shown);
    if (RectTransform* knob = handle.Get()) {
        // Centred on hiding as well as showing, so the last push does not reappear with the next
        // touch.
        knob->anchoredPosition = Vec2(0.0f);
        if (shown) knob->gameObject()->SetActive(true);
    }
}

bool FloatingJoystick::OnPointerDown(int fingerId, Vec2 screenPos) {
    if (isHeld() || !isActiveAndEnabled()) return false;
    finger_ = fingerId;
    start_ = screenPos;
    input_ = Vec2(0.0f);
    // Repeated on each press, so a changed handleRange takes effect: 120 gives a base of 240 and a
    // knob of 108.
    if (ownsVisuals_) {
        // Made by us, so sized by us: the base spans the knob's travel.
        if (RectTransform* base = background.Get()) base->sizeDelta = Vec2(2.0f * handleRange);
        if (RectTransform* knob = handle.Get()) knob->sizeDelta = Vec2(0.9f * handleRange);
    }
    if (RectTransform* base = background.Get()) {
        base->SetAnchor(Vec2(0.5f));
        base->SetScreenPosition(screenPos);
    }
    ShowVisuals(true);
    return true;
}

void FloatingJoystick::OnDrag(int fingerId, Vec2 screenPos) {
    if (fingerId != finger_) return;
    const RectTransform* area = GetComponent<RectTransform>();
    UiFrame frame = area ? area->Frame() : UiFrame{};
    Vec2 offset = frame.ToLocal(screenPos) - frame.ToLocal(start_);  // canvas units
    // The floor keeps a zero or negative range from dividing by zero or reversing the direction.
    float range = handleRange > 1e-3f ? handleRange : 1e-3f;
    Vec2 v = offset / range;
    float length = glm::length(v);
    // Only longer pushes are shortened: with range 120, an offset of (90, 120) gives (0.75, 1),
    // length 1.25, so v becomes (0.6, 0.8) and the knob sits at (72, 96).
    if (length > 1.0f) v /= length;
    // The dead zone affects only the reading; the knob below still follows the finger.
    input_ = length < deadZone ? Vec2(0.0f) : v;
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = v * range;
}

void FloatingJoystick::OnPointerUp(int fingerId) {
    if (fingerId == finger_) Release();
}

void FloatingJoystick::Release() {
    finger_ = kNoFinger;
    input_ = Vec2(0.0f);
    ShowVisuals(false);
}

}  // namespace siphon
