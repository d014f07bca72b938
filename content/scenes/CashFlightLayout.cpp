/*
 * Adds a canvas-wide layer whose component gets a bill template and a place on the counter to aim
 * at.
 */
#include "content/scenes/CashFlightLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/CounterFlight.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

// A bill as the counter's icon draws it, a little larger while it leaves the pile.
Template FlyingBill() {
    return Template("FlyingBill", [](GameObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->sizeDelta = Vec2(96.0f, 96.0f);
        Image* image = AddImage(&root, colors::kWhite);
        image->SetIcon("cash");
        image->raycastTarget = false;
    });
}

}  // namespace

CounterFlight* BuildCashFlight(GameCanvas& canvas) {
    GameObject* layer = MakeRect("CashFlight", &canvas.transform(), RectSpec::Fill());
    auto* flight = layer->AddComponent<CounterFlight>();
    flight->bill = FlyingBill();
    // The aim is the parent that holds the counter's text, not the text itself. Without a text or
    // a parent no target is assigned, and the layer is still built and returned.
    if (canvas.CashText)
        if (Transform* pill = canvas.CashText->transform().parent())
            flight->target = pill->gameObject()->GetComponent<RectTransform>();
    return flight;
}

}  // namespace siphon
