/*
 * Moves the group's alpha one step per frame towards shown or hidden, while input follows the
 * animator's flag at once.
 */
#include "game/ui/PanelButtonsFader.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace siphon {

void PanelButtonsFader::Update() {
    if (!animator || !group) return;
    const bool active = animator->GetBool("Active");
    // At 0.2 s a 0.05 s frame moves alpha by 0.25; a zero or negative duration finishes in one
    // frame.
    const float step = fadeSeconds > 0.0f ? Time::unscaledDeltaTime / fadeSeconds : 1.0f;
    group->alpha = std::clamp(group->alpha + (active ? step : -step), 0.0f, 1.0f);
    group->interactable = active;
    group->blocksRaycasts = active;
}

}  // namespace siphon
