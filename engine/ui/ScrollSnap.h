#pragma once
// Scrolls a scroll view so that one of its elements lines up with the view's
// origin (its pivot): "show me this one".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class RectTransform;
class ScrollRect;

class ScrollSnap : public Behaviour {
  public:
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> contentPanel;  ///< the scroll view's content

    void SnapTo(const RectTransform* target);
};

}  // namespace siphon
