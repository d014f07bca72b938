#pragma once
// Visits the shown objects of a canvas in draw order (parents before their
// children, siblings in order), with each object's frame, its clip rect and
// what the CanvasGroups above it say. The drawer and the touch hit-test both
// walk through here, so what is hit is always what is drawn. Children of an
// object whose clip rect is empty are skipped: nothing there can show.
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace siphon {

class Canvas;
class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    UiFrame frame;             ///< the object's frame; its parent's when it has no RectTransform
    Rect screenRect;           ///< frame.ScreenRect()
    Rect clip;                 ///< screen pixels; the object shows (and takes touches) only inside
    float alpha = 1.0f;        ///< product of the CanvasGroup alphas above
    bool interactable = true;  ///< no CanvasGroup above forbids interaction
    bool blocksRaycasts = true;
};

class UiVisitor {
  public:
    virtual ~UiVisitor() = default;
    /// Returns false to skip the node's children (a hit-test far from them).
    virtual bool Visit(const UiNode& node) = 0;
    /// The children that follow are clipped to `clip` (already intersected
    /// with the outer clips) until the matching PopClip.
    virtual void PushClip(const Rect& /*clip*/) {}
    virtual void PopClip() {}
};

void WalkCanvas(const Canvas& canvas, UiVisitor& visitor);
/// Every shown canvas, back to front.
void WalkAllCanvases(UiVisitor& visitor);

}  // namespace siphon
