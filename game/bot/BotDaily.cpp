/*
 * Picks the next tap on the open daily reward panel by trying the claim buttons of its cards in
 * turn, and the close button only when none takes a tap. Nothing is kept between calls, so each
 * answer follows from the panel as it stands.
 */
#include "game/bot/BotDaily.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/DailyRewardSet.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

std::optional<Vec2> Centre(const Button* button) {
    if (!button || !button->IsInteractable()) return std::nullopt;
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect().center();
}

}  // namespace

std::optional<RewardTap> NextDailyTap(const GameCanvas* canvas) {
    const GameObject* panel = canvas ? canvas->RewardPanel.Get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return std::nullopt;
    for (const RewardSet* card : panel->GetComponentsInChildren<RewardSet>())
        if (auto at = Centre(card->ClaimButton.Get())) return RewardTap{*at, true};
    // Nothing to claim today: the panel is shut again.
    for (const Button* button : panel->GetComponentsInChildren<Button>())
        if (button->gameObject()->name == "Close")
            if (auto at = Centre(button)) return RewardTap{*at, false};
    // Reached while neither kind of button is interactable; the caller can simply ask again later.
    return std::nullopt;
}

}  // namespace siphon
