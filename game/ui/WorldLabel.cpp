#include "game/ui/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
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
    const float hudFloor = (1.0f - hudShare) * static_cast<float>(Screen::height);
    const bool shown = target->activeInHierarchy() && screen.z > 0.0f && screen.y < hudFloor;
    rect->SetScreenPosition(shown ? Vec2(screen.x, screen.y) : Vec2(-10000.0f));
}

}  // namespace siphon
