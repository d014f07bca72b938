/*
 * Puts a bonus offer button and its countdown plate at one shared spot on the canvas, with a
 * component on each. The offer's component holds the timer and the timer holds the offer's object,
 * so either side can reach the other. Both also hold the conveyor, and a press on the offer calls
 * Use() on its component.
 */
#include "content/scenes/CashBonusLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "game/selling/Gears.h"
#include "game/ui/BonusCashButton.h"
#include "game/ui/BonusCashTimer.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

const Color kBonus = Rgb(0x2fa84f);
const Color kPanel = Rgb(0x1c2833, 0.85f);

// Below the free-coins button, in the right-hand column.
RectSpec Spot() {
    return RectSpec::At({1.0f, 1.0f}, {-40, -470}, {150, 150});
}

}  // namespace

BonusCashButton* BuildCashBonus(GameCanvas& canvas, Gears* gears) {
    if (!gears) return nullptr;
    Transform* panel =
        canvas.GamePanel ? &canvas.GamePanel->transform() : &canvas.gameObject()->transform();
    // The offer fades with the other buttons while a station's popup is open.
    Transform* column = canvas.GamePanelButtons ? &canvas.GamePanelButtons->transform() : panel;

    Button* offer = MakeButton("CashBonusButton", column, Spot(), kBonus);
    MakeIcon("Icon", T(offer), RectSpec::Fill(30.0f), "cash");
    MakeIcon("Video", T(offer), RectSpec::At({1, 0}, {10, -10}, {64, 64}), "video");
    auto* bonus = offer->gameObject()->AddComponent<BonusCashButton>();
    bonus->gears = gears;

    // Parented to the panel rather than to the buttons column, so the countdown does not fade with
    // the buttons when the canvas has such a column.
    Image* back = MakeImage("CashBonusTimer", panel, Spot(), kPanel, ImageShape::RoundedRect);
    back->raycastTarget = false;
    Image* icon =
        MakeIcon("Icon", T(back), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {84, 84}}, "cash");
    icon->raycastTarget = false;
    Text* text = MakeText("Time", T(back), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-8, 56}}, "5:00",
                          46.0f, Rgb(0x7cf29a));
    auto* timer = back->gameObject()->AddComponent<BonusCashTimer>();
    timer->BonusButton = offer->gameObject();
    timer->timerText = text;
    timer->gears = gears;
    bonus->timer = timer;
    back->gameObject()->SetActive(false);

    // The handle is tested at each press, so a press after the component is gone does nothing.
    Ref<BonusCashButton> ref(bonus);
    offer->onClick.AddListener([ref] {
        if (ref) ref->Use();
    });
    return bonus;
}

}  // namespace siphon
