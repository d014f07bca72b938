/*
 * Picks the next quest tap purely from the canvas as it stands; no state is kept, so each tap's
 * effect is seen by the following call reading the screen again. With the panel closed the badge
 * decides whether to open it. With it open the order is claim, then the other tab, then close, so
 * closing comes up only when neither of the others can be tapped.
 */
#include "game/bot/BotQuestEyes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/QuestCanvas.h"
#include "game/meta/QuestItem.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

bool Shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}

// Checks that the object is active but not that it takes taps; callers that need an interactable
// button test that themselves.
std::optional<Vec2> Centre(const Behaviour* b) {
    const auto* rect = b ? b->GetComponent<RectTransform>() : nullptr;
    if (!rect || !b->gameObject()->activeInHierarchy()) return std::nullopt;
    return rect->ScreenRect().center();
}

}  // namespace

std::optional<QuestTap> NextQuestTap(const GameCanvas* canvas) {
    if (!canvas) return std::nullopt;
    // The search includes inactive objects, as a closed panel must still be found for the test
    // below to tell closed from open.
    const QuestCanvas* panel = canvas->gameObject()->GetComponentInChildren<QuestCanvas>(true);
    if (!panel) return std::nullopt;
    if (!Shown(panel->gameObject())) {
        if (!Shown(canvas->QuestComplete.Get())) return std::nullopt;
        const GameObject* object = canvas->QuestButton.Get();
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        // A station's popup fades the panel's buttons out; the badge waits for later.
        auto at = button && button->IsInteractable() ? Centre(button) : std::nullopt;
        if (!at) return std::nullopt;
        return QuestTap{QuestTap::Kind::Open, *at};
    }

    // A claim button the finger can reach: taking a tap, inside the shown list.
    const bool lifeTime = panel->lifeTimeShown();
    const GameObject* list = (lifeTime ? panel->lifeTab : panel->dailyTab).Get();
    const auto* view = list ? list->GetComponent<RectTransform>() : nullptr;
    for (const Ref<QuestItem>& row : panel->questItems) {
        const QuestItem* item = row.Get();
        // Rows of the tab that is not shown are skipped here; their turn comes after a Tab tap has
        // changed lifeTimeShown.
        if (!item || item->isLifeTime != lifeTime || !item->ClaimButton) continue;
        const Button* claim = item->ClaimButton.Get();
        if (!claim->IsInteractable()) continue;
        auto at = Centre(claim);
        // The button's centre must lie inside the list's rectangle, so a row scrolled out of view
        // is not tapped. Without that rectangle no claim is offered at all.
        if (at && view && view->ContainsScreenPoint(*at))
            return QuestTap{QuestTap::Kind::Claim, *at};
    }
    // The mark looked at is the one on the tab not shown: with the lifetime list up, the daily
    // mark leads to a tap on the daily tab.
    const GameObject* otherMark = (lifeTime ? panel->QuestDailyMark : panel->QuestLifeMark).Get();
    if (Shown(otherMark)) {
        const Image* tab = (lifeTime ? panel->dailyTabLook : panel->lifeTabLook).Get();
        if (auto at = Centre(tab)) return QuestTap{QuestTap::Kind::Tab, *at};
    }
    if (auto at = Centre(panel->CloseButton.Get())) return QuestTap{QuestTap::Kind::Close, *at};
    return std::nullopt;
}

}  // namespace siphon
