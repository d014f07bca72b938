/*
 * Runs the quest panel: its claim marks, its two tabs and the highlight on the quest button.
 * OnEnable does the refresh, whether the panel is being activated or Open is called on an already
 * active one. The daily and life counters decide when each tab's mark appears, and Close asks the
 * quest manager whether the button should stay lit.
 */
#include "game/meta/QuestCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameCore.h"
#include "game/meta/QuestItem.h"
#include "game/meta/QuestManager.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void QuestCanvas::OnEnable() {
    // Counters and marks are cleared before the rows run SetValues, so whatever is counted during
    // that pass starts from zero instead of adding to the last opening.
    daily = 0;
    life = 0;
    SetShown(QuestDailyMark, false);
    SetShown(QuestLifeMark, false);
    // The player has looked: the button's highlight waits for the next reached quest.
    if (GameCore* core = GameCore::Instance()) core->questMarker = false;
    if (GameCanvas* canvas = gameCanvas.Get()) SetShown(canvas->QuestComplete, false);
    for (const Ref<QuestItem>& row : questItems)
        if (QuestItem* item = row.Get()) item->SetValues();
    // Comes after the rows are refreshed, because the search depends on which claim buttons are
    // active and usable.
    ScrollToReward();
}

void QuestCanvas::ScrollToReward() {
    ScrollRect* scroll = lifeScroll.Get();
    const RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    const RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!content || !view) return;
    const float range = content->rect().height() - view->rect().height();  // canvas units
    // The whole list fits in the view, so there is nothing to scroll, and the range is used as a
    // divisor below.
    if (range <= 0.0f) return;
    for (const Ref<QuestItem>& row : questItems) {
        const QuestItem* item = row.Get();
        if (!item || !item->isLifeTime || !item->gameObject()->activeSelf()) continue;
        const Button* claim = item->ClaimButton.Get();
        if (!claim || !claim->gameObject()->activeSelf() || !claim->interactable) continue;
        const auto* rect = item->GetComponent<RectTransform>();
        if (!rect) return;
        // How far the row's top sits below the content's top, in canvas units.
        const Rect c = content->ScreenRect();
        // Screen rectangles are in pixels while the range is in canvas units: a content 2000
        // pixels tall and 1000 units high gives 2 pixels per unit.
        const float pixelsPerUnit = c.height() / content->rect().height();
        if (pixelsPerUnit <= 0.0f) return;
        const float top = (c.max.y - rect->ScreenRect().max.y) / pixelsPerUnit;
        // Position 1 is the top of the list and 0 the bottom. With a range of 600, a row 300 units
        // down gives 0.5; one 800 units down is clamped to the bottom, as the list cannot scroll
        // further.
        scroll->SetVerticalNormalizedPosition(1.0f - std::clamp(top / range, 0.0f, 1.0f));
        return;
    }
}

void QuestCanvas::incrementLife() {
    if (life == 0) SetShown(QuestLifeMark, true);
    ++life;
}

void QuestCanvas::incrementDaily() {
    if (daily == 0) SetShown(QuestDailyMark, true);
    ++daily;
}

void QuestCanvas::decrementLife() {
    // The mark goes out with the last claimable quest. A call at zero changes nothing, so the
    // counter cannot turn negative and hold back the next mark.
    if (life == 1) SetShown(QuestLifeMark, false);
    if (life > 0) --life;
}

void QuestCanvas::decrementDaily() {
    if (daily == 1) SetShown(QuestDailyMark, false);
    if (daily > 0) --daily;
}

void QuestCanvas::ShowTab(bool lifeTime) {
    SetShown(dailyTab, !lifeTime);
    SetShown(lifeTab, lifeTime);
    if (Image* look = dailyTabLook.Get()) look->color = lifeTime ? tabHidden : tabShown;
    if (Image* look = lifeTabLook.Get()) look->color = lifeTime ? tabShown : tabHidden;
}

bool QuestCanvas::lifeTimeShown() const {
    return lifeTab && lifeTab->activeSelf();
}

void QuestCanvas::Open() {
    if (gameObject()->activeSelf()) {
        // Activating an object that is already active would not bring a new OnEnable, so the
        // refresh is called directly.
        OnEnable();
        return;
    }
    gameObject()->SetActive(true);
}

void QuestCanvas::Close() {
    gameObject()->SetActive(false);
    // The button stays lit while anything waits, also a quest reached while the panel was open.
    GameCanvas* canvas = gameCanvas.Get();
    const QuestManager* quests = questManager.Get();
    if (!canvas || !quests) return;
    if (quests->RewardWaits()) {
        canvas->QuestHightLight();
    } else {
        SetShown(canvas->QuestComplete, false);
        if (GameCore* core = GameCore::Instance()) core->questMarker = false;
    }
}

}  // namespace siphon
