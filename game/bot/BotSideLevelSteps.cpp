/*
 * Turns a look at the character into touches for the thumb. LookAtCharacter takes the sight that
 * WalkToward and FeedThumb use, while WalkToward and TapButton only set what the thumb wants.
 * FeedThumb then passes that on through Feed, so it has to run after them in a frame.
 */
#include "game/bot/BotSideLevelSteps.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotThumb.h"
#include "game/player/PlayerCtrl.h"

namespace siphon {

std::optional<SideLevelSight> LookAtCharacter() {
    auto* player = FindObjectOfType<PlayerCtrl>();
    if (!player || !player->PlayerDecoy) return std::nullopt;
    return SideLevelSight{player, player->PlayerDecoy->transform().position()};
}

bool WalkToward(BotThumb& thumb, const SideLevelSight& sight, Vec3 target, float reach) {
    Vec3 d = target - sight.feet;
    // Height is dropped: with a reach of 1, an offset of (0.6, 5, 0.6) measures about 0.85 and
    // counts as arrived.
    d.y = 0.0f;
    if (glm::length(d) <= reach) return false;
    // The body keeps its rotation, so the joystick's axes are the world's x and z.
    const Vec3 local = glm::inverse(sight.player->PlayerDecoy->transform().rotation()) * d;
    // The offset's length does not matter, because Feed normalizes the direction.
    thumb.Steer(Vec2(local.x, local.z));
    return true;
}

bool TapButton(BotThumb& thumb, std::string_view name) {
    if (thumb.tapPending()) return true;
    for (const Button* b : FindObjectsOfType<Button>()) {
        if (b->gameObject()->name != name || !b->gameObject()->activeInHierarchy() ||
            !b->IsInteractable())
            continue;
        const auto* rect = b->GetComponent<RectTransform>();
        if (!rect) continue;
        thumb.Tap(rect->ScreenRect().center());
        return true;
    }
    return false;
}

void FeedThumb(BotThumb& thumb, const SideLevelSight* sight) {
    std::optional<Vec2> onScreen;
    if (Camera* cam = Camera::main(); cam && sight) {
        const Vec3 s = cam->WorldToScreenPoint(sight->feet);
        // A point behind the camera has no usable x and y, so the thumb is told that the character
        // is out of view.
        if (s.z > 0.0f) onScreen = Vec2(s.x, s.y);
    }
    thumb.SetCharacter(onScreen);
    thumb.Feed(sight && sight->player->joystick ? sight->player->joystick.Get()
                                                : FindObjectOfType<FloatingJoystick>());
}

}  // namespace siphon
