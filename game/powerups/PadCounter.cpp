#include "game/powerups/PadCounter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

void PadCounter::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    bool shown = pad && pad->activeInHierarchy() && cam;
    Vec3 screen(0.0f);
    if (shown) {
        screen = cam->WorldToScreenPoint(pad->transform().position() + Vec3(0.0f, height, 0.0f));
        shown = screen.z > 0.0f;
    }
    // The label stays enabled (this runs on it); its graphics come and go.
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) g->SetEnabled(shown);
    if (shown) rect->SetScreenPosition(Vec2(screen.x, screen.y));
}

}  // namespace siphon
