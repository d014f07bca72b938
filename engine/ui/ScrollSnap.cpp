#include "engine/ui/ScrollSnap.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace siphon {

void ScrollSnap::SnapTo(const RectTransform* target) {
    RectTransform* content = contentPanel.Get();
    const RectTransform* view = scrollRect ? scrollRect->GetComponent<RectTransform>() : nullptr;
    if (!content || !view || !target) return;
    // Layouts are worked out when asked, so the positions are current. The
    // content moves by the target's offset from the view's origin, in the
    // units of the content's parent.
    const Vec2 targetInView = view->ScreenToLocal(target->ScreenPosition());
    const Transform* parent = content->transform().parent();
    const UiFrame parentFrame =
        parent ? RectTransform::ParentFrameOf(*parent->gameObject()) : content->Frame();
    const UiFrame viewFrame = view->Frame();
    const Vec2 pixels = targetInView * viewFrame.scale;
    const Vec2 perUnit = glm::max(glm::abs(parentFrame.scale), Vec2(1e-6f));
    content->anchoredPosition -= pixels / perUnit;
    scrollRect->StopMovement();
}

}  // namespace siphon
