#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle as a
// common engine lays out canvas elements:
//   anchors    the corners of the anchor box, as fractions of the parent rect;
//   sizeDelta  the element's size minus the anchor box's size;
//   pivot      the point of the element (fractions of its size) that sits at
//              the anchor box's pivot point plus anchoredPosition.
// Units are canvas units (the canvas's reference resolution). The parent is
// the nearest ancestor object with a RectTransform or a Canvas. The
// Transform's local scale (x, y) scales the element and its children about
// the pivot; the Transform's position and rotation are not used by the UI.
#include "engine/core/Behaviour.h"
#include "engine/ui/UiFrame.h"

namespace siphon {

class RectTransform : public Behaviour {
  public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    /// Anchors at one point of the parent with a fixed size.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    /// Fills the parent rect exactly.
    void Stretch() {
        anchorMin = Vec2(0.0f);
        anchorMax = Vec2(1.0f);
        sizeDelta = anchoredPosition = Vec2(0.0f);
    }

    /// The frame of this element, computed through its parents now.
    UiFrame Frame() const;
    /// The frame of this element inside a known parent frame.
    UiFrame FrameIn(const UiFrame& parent) const;
    /// The frame that this object's children are laid out in.
    static UiFrame ParentFrameOf(const GameObject& object);

    /// The rect in local units, relative to the pivot (the size is rect().size()).
    Rect rect() const { return Frame().local; }
    Rect ScreenRect() const { return Frame().ScreenRect(); }
    /// The pivot in screen pixels.
    Vec2 ScreenPosition() const { return Frame().origin; }
    /// Moves the element (through anchoredPosition) so its pivot lands on this pixel.
    void SetScreenPosition(Vec2 screenPos);
    /// Screen pixels to local units relative to the pivot, and back.
    Vec2 ScreenToLocal(Vec2 screenPos) const { return Frame().ToLocal(screenPos); }
    Vec2 LocalToScreen(Vec2 local) const { return Frame().ToScreen(local); }
    bool ContainsScreenPoint(Vec2 screenPos) const { return ScreenRect().Contains(screenPos); }
};

}  // namespace siphon
