#include "game/meta/QuestCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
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
    daily = 0;
    life = 0;
    SetShown(QuestDailyMark, false);
    SetShown(QuestLifeMark, false);
    // The player has looked: the button's highlight waits for the next reached quest.
    if (GameCore* core = GameCore::Instance()) core->questMarker = false;
    if (GameCanvas* canvas = gameCanvas.Get()) SetShown(canvas->QuestComplete, false);
    for (const Ref<QuestItem>& row : questItems)
        if (QuestItem* item = row.Get()) item->SetValues();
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
