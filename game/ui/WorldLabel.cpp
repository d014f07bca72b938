#include "game/ui/WorldLabel.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

void WorldLabel::LateUpdate() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    Camera* cam = Camera::main();
    if (!rect || !cam) return;
    if (!target) {
        // What it named is gone (a gate taken, a pad used up): so is the sign.
        rect->SetScreenPosition(Vec2(-10000.0f));
        return;
    }
    const Vec3 screen = cam->WorldToScreenPoint(target->transform().position() + offset);
    // Behind the camera the projection mirrors, and up among the counters a sign
    // would cover them; park it out of sight instead, as for a hidden station.
    // A point off either side of the screen has no sign either.
    const float width = static_cast<float>(Screen::width);
    const bool shown =
        target->activeInHierarchy() && screen.z > 0.0f && screen.x >= 0.0f && screen.x <= width;
    if (!shown) {
        rect->SetScreenPosition(Vec2(-10000.0f));
        return;
    }
    rect->SetScreenPosition(Vec2(screen.x, screen.y));
    const Rect r = rect->ScreenRect();
    // The canvas's scale, read off the sign itself: its pixels per unit of its own height.
    const float units = rect->sizeDelta.y;
    const float scale = units > 0.0f ? r.height() / units : 1.0f;
    if (r.max.y > static_cast<float>(Screen::height) - hudDepth * scale) {
        rect->SetScreenPosition(Vec2(-10000.0f));
        return;
    }
    const float margin = sideMargin * width;
    float shift = 0.0f;
    // A button it would hide behind pushes it away from the button's side of the screen.
    std::vector<Rect> buttons;
    if (GameObject* canvas = keepClearOf.Get())
        for (const Button* b : canvas->GetComponentsInChildren<Button>())
            if (const auto* area = b->gameObject()->GetComponent<RectTransform>())
                buttons.push_back(area->ScreenRect());
    for (const Rect& b : buttons) {
        const Rect moved{r.min + Vec2(shift, 0.0f), r.max + Vec2(shift, 0.0f)};
        if (moved.Intersect(b).Empty()) continue;
        shift =
            b.center().x < width * 0.5f ? b.max.x + margin - r.min.x : b.min.x - margin - r.max.x;
    }
    // Near a side, the sign slides in until the whole word shows.
    if (r.width() >= width - 2.0f * margin)
        shift = width * 0.5f - r.center().x;
    else if (r.min.x + shift < margin)
        shift = margin - r.min.x;
    else if (r.max.x + shift > width - margin)
        shift = width - margin - r.max.x;
    const Rect placed{r.min + Vec2(shift, 0.0f), r.max + Vec2(shift, 0.0f)};
    for (const Rect& b : buttons)
        if (!placed.Intersect(b).Empty()) {
            rect->SetScreenPosition(Vec2(-10000.0f));  // no room beside the buttons
            return;
        }
    if (shift != 0.0f) rect->SetScreenPosition(Vec2(screen.x + shift, screen.y));
}

}  // namespace siphon
