#pragma once
// What the stations' popups share: a rounded dark panel on the level's canvas with a gold
// title and a close button in its top corner, rows of one look, and their colours.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiBuild.h"

namespace siphon {

class GameCanvas;

namespace popup_colors {
inline constexpr Color kPanel = Rgb(0x1c2833, 0.94f);
inline constexpr Color kRow = Rgb(0x2a3b4c);
inline constexpr Color kBuy = Rgb(0x3cb371);
inline constexpr Color kVideo = Rgb(0xe8a33a);
inline constexpr Color kGold = Rgb(0xffd34d);
inline constexpr Color kClose = Rgb(0x5a6672);
}  // namespace popup_colors

struct StationPopup {
    Image* panel = nullptr;
    Transform* body = nullptr;  ///< where the rows hang
    Button* close = nullptr;    ///< wired by the station's builder
};
/// The panel at `layout` on the canvas, hidden until the station opens it.
StationPopup BuildStationPopup(GameCanvas& canvas, const std::string& name, const RectSpec& layout,
                               Color back, const std::string& title);

/// How a popup's rows sit: the first `firstY` below the panel's top, one every `step`.
struct RowLayout {
    float firstY = -190.0f;
    float step = 260.0f;
    float height = 230.0f;
    float titleWidth = 300.0f;
    float titleRise = 45.0f;  ///< the title above the row's middle, its level text as far below
};
/// Row `index` of a popup: its background, `icon` and `title` on the left.
Transform* BuildStationRow(Transform* panel, int index, const RowLayout& layout, const char* title,
                           const char* icon);

}  // namespace siphon
