/*
 * Builds the common frame of a station's popup and its rows; the caller adds each row's own
 * controls and the close button's action.
 */
#include "content/stations/StationPopup.h"

#include "engine/core/GameObject.h"
#include "game/ui/GameCanvas.h"

namespace siphon {

StationPopup BuildStationPopup(GameCanvas& canvas, const std::string& name, const RectSpec& layout,
                               Color back, const std::string& title) {
    StationPopup out;
    out.panel =
        MakeImage(name, &canvas.gameObject()->transform(), layout, back, ImageShape::RoundedRect);
    out.body = T(out.panel);
    MakeText("Title", out.body, RectSpec::At({0.5f, 1.0f}, {0, -70}, {700, 100}), title, 70.0f,
             popup_colors::kGold);
    out.close = MakeButton("Close", out.body, RectSpec::At({1.0f, 1.0f}, {-30, -30}, {110, 110}),
                           popup_colors::kClose);
    MakeIcon("Icon", T(out.close), RectSpec::Fill(24.0f), "close");
    out.panel->gameObject()->SetActive(false);
    return out;
}

Transform* BuildStationRow(Transform* panel, int index, const RowLayout& layout, const char* title,
                           const char* icon) {
    // Offsets go down from the panel's top, so y falls as the index grows. With the default layout
    // the rows sit at -190, -450 and -710, and a height of 230 leaves 30 between them.
    const float y = layout.firstY - layout.step * static_cast<float>(index);
    // The title is also the object's name, so a changed caption renames the row.
    Image* row = MakeImage(title, panel, RectSpec::At({0.5f, 1.0f}, {0, y}, {880, layout.height}),
                           popup_colors::kRow, ImageShape::RoundedRect);
    Transform* r = T(row);
    MakeIcon("Icon", r, RectSpec::At({0.0f, 0.5f}, {30, 0}, {110, 110}), icon);
    MakeText("Title", r,
             RectSpec::At({0.0f, 0.5f}, {160, layout.titleRise}, {layout.titleWidth, 70}), title,
             50.0f)
        ->alignment = HorizontalAlign::Left;
    return r;
}

}  // namespace siphon
