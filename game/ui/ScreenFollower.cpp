/*
 * Projects the followed point to the screen after the frame's updates and places the element there
 * within its parent's rectangle.
 */
#include "game/ui/ScreenFollower.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

void ScreenFollower::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    Transform* parent = transform().parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!target || !camera || !rect || !parentRect) return;
    const Transform* followed = &target->transform();
    // Children are looked up each frame, so a growing pile moves the point up; an empty one falls
    // back to the target itself.
    if (topChild && followed->childCount() > 0)
        followed = followed->GetChild(followed->childCount() - 1);
    const Vec3 p = camera->WorldToScreenPoint(followed->position() + offset);
    const bool seen = p.z > 0.0f;
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
        if (g->enabled() != seen) g->SetEnabled(seen);
    if (!seen) return;
    const UiFrame frame = parentRect->Frame();
    // Measured from the parent's bottom-left corner: local (0, 0) with a minimum of (-400, -300)
    // gives (400, 300).
    rect->anchoredPosition = frame.ToLocal(Vec2(p)) - frame.local.min;
}

}  // namespace siphon
