/*
 * Builds the hint as a child of the canvas, words at the foot and a fingertip dot above, and hands
 * it to a MoveHint component with the player it belongs to. The component sits on the canvas
 * object, not on the hint, so it does not hang on the hint being active.
 */
#include "content/scenes/MoveHintLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/player/MoveHint.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"

namespace siphon {

MoveHint* BuildMoveHint(GameCanvas& canvas, PlayerCtrl* player) {
    GameObject* hint = MakeRect("MoveHint", &canvas.gameObject()->transform(),
                                RectSpec::At({0.5f, 0.0f}, {0, 230}, {700, 300}));
    Transform* h = &hint->transform();
    Text* words = MakeText("Words", h, RectSpec::At({0.5f, 0.0f}, {0, 20}, {700, 90}),
                           "Drag to move", 64.0f, colors::kWhite);
    words->outline.enabled = true;
    words->outline.color = Color{0.08f, 0.1f, 0.14f, 1.0f};
    words->outline.distance = Vec2{4.0f, 4.0f};
    // The fingertip: a white dot with a dark rim.
    Image* hand = MakeImage("Hand", h, RectSpec::At({0.5f, 1.0f}, {0, -90}, {120, 120}),
                            Rgb(0x1c2833, 0.7f), ImageShape::Circle);
    // The tip is a child inset by 12 units, which leaves the darker circle showing as the rim;
    // moving the hand moves both.
    Image* tip = MakeImage("Tip", &hand->gameObject()->transform(), RectSpec::Fill(12.0f),
                           colors::kWhite, ImageShape::Circle);
    // Touches go through to the joystick.
    for (Image* image : {hand, tip}) image->raycastTarget = false;

    auto* component = canvas.gameObject()->AddComponent<MoveHint>();
    component->Hint = hint;
    component->Hand = hand->gameObject()->GetComponent<RectTransform>();
    component->player = player;
    return component;
}

}  // namespace siphon
