#include "game/ui/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace siphon {

void WorldLabel::LateUpdate() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    Camera* cam = Camera::main();
    if (!rect || !cam || !target) return;
    const Vec3 screen = cam->WorldToScreenPoint(target->transform().position() + offset);
    // Behind the camera the projection mirrors; park the sign out of sight instead.
    rect->SetScreenPosition(screen.z > 0.0f ? Vec2(screen.x, screen.y) : Vec2(-10000.0f));
}

}  // namespace siphon
