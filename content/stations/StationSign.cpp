#include "content/stations/StationSign.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/WorldLabel.h"

namespace siphon {

void AddStationSign(GameObject& station, GameCanvas& canvas, const std::string& word) {
    Transform* parent = &canvas.gameObject()->transform();
    Text* label =
        MakeText(word + "Sign", parent, RectSpec::At({0.0f, 0.0f}, {-10000, -10000}, {420, 90}),
                 word, 64.0f, colors::kWhite);
    label->raycastTarget = false;
    label->outline.enabled = true;
    label->outline.color = Color{0.08f, 0.1f, 0.14f, 1.0f};
    label->outline.distance = Vec2{4.0f, 4.0f};
    // Under every panel and popup of the canvas.
    label->gameObject()->transform().SetAsFirstSibling();
    auto* follow = label->gameObject()->AddComponent<WorldLabel>();
    follow->target = &station;
}

}  // namespace siphon
