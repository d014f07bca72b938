#include "content/stations/StationSign.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/WorldLabel.h"

namespace siphon {

void AddStationSign(GameObject& station, GameCanvas& canvas, const std::string& word) {
    Transform* parent = &canvas.gameObject()->transform();
    // As wide as the word in capitals at this size (about 44 units a letter) and its
    // outline, so the sign can slide in from a side of the screen until it shows whole.
    const float width = 44.0f * static_cast<float>(word.size()) + 24.0f;
    // Its pivot at the middle of its foot: the word stands centred over the station.
    const RectSpec layout{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {-10000, -10000}, {width, 90}};
    Text* label = MakeText(word + "Sign", parent, layout, word, 64.0f, colors::kWhite);
    label->raycastTarget = false;
    label->wrap = false;
    label->outline.enabled = true;
    label->outline.color = Color{0.08f, 0.1f, 0.14f, 1.0f};
    label->outline.distance = Vec2{4.0f, 4.0f};
    // Under every panel and popup of the canvas.
    label->gameObject()->transform().SetAsFirstSibling();
    auto* follow = label->gameObject()->AddComponent<WorldLabel>();
    follow->target = &station;
    follow->keepClearOf = canvas.gameObject();
}

}  // namespace siphon
