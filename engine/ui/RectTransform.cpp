/*
 * Works out where an element lies by climbing the transform parents until a canvas, or the screen
 * when no parent is left, supplies a root frame, then resolving each rect inside the frame above
 * it. Nothing is cached here, so a query follows the current field values and repeats the climb.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace siphon {
namespace {

// Outside any canvas the units are screen pixels.
UiFrame ScreenFrame() {
    UiFrame screen;
    screen.local = {Vec2(0.0f), Vec2(std::max(1, Screen::width), std::max(1, Screen::height))};
    return screen;
}

UiFrame ParentFrameFor(const GameObject& self) {
    const Transform* parent = self.transform().parent();
    return parent ? RectTransform::ParentFrameOf(*parent->gameObject()) : ScreenFrame();
}

}  // namespace

UiFrame RectTransform::ParentFrameOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->Frame();
    return ParentFrameFor(object);
}

UiFrame RectTransform::Frame() const {
    const GameObject& self = *gameObject();
    if (const Canvas* canvas = self.GetComponent<Canvas>()) return canvas->RootFrame();
    return FrameIn(ParentFrameFor(self));
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
    const Rect& p = parent.local;
    Vec2 anchorLo = p.min + anchorMin * p.size();
    Vec2 anchorHi = p.min + anchorMax * p.size();
    Vec2 size = glm::max(anchorHi - anchorLo + sizeDelta, Vec2(0.0f));  // negative: nothing
    // With a parent spanning -50..50, both anchors at 1, pivot 0.5 and anchoredPosition -10, the
    // pivot lies at 50 + 0 - 10 = 40.
    Vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
    Vec3 s = gameObject()->transform().localScale();
    UiFrame f;
    f.origin = parent.ToScreen(pivotInParent);
    f.scale = parent.scale * Vec2(s.x, s.y);
    // Zero is the pivot: size 100 with pivot 0.25 spans -25..75.
    f.local = {-size * pivot, size * (Vec2(1.0f) - pivot)};
    return f;
}

void RectTransform::SetScreenPosition(Vec2 screenPos) {
    const GameObject& self = *gameObject();
    if (self.GetComponent<Canvas>()) return;  // a canvas always covers the screen
    UiFrame parentFrame = ParentFrameFor(self);
    Vec2 current = FrameIn(parentFrame).origin;
    // Only the difference of the two points is added, so the anchor and pivot terms cancel out.
    anchoredPosition += parentFrame.ToLocal(screenPos) - parentFrame.ToLocal(current);
}

}  // namespace siphon
