#pragma once
// A flat shape or a named procedural icon filling the object's rect, with an
// optional fill (progress bars, timers).
//
// Icons: "coin", "cash", "star", "gem", "gear", "lock", "play", "sound",
// "mute", "vibration", "close", "check", "arrow", "video", "bone". Each has its own
// colours; the image colour tints them (white keeps them as drawn). An unknown
// icon name is logged once and drawn as a crossed box.
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace siphon {

enum class ImageShape { Rect, RoundedRect, Circle, Icon };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    ImageShape shape = ImageShape::Rect;
    std::string icon;             ///< icon name when shape is Icon
    float cornerRadius = 24.0f;   ///< canvas units, for RoundedRect
    bool preserveAspect = false;  ///< shapes keep a square inside the rect (icons always do)

    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  ///< Radial360 only
    float fillAmount = 1.0f;    ///< 0..1, clamped when drawn

    void SetIcon(std::string name) {
        shape = ImageShape::Icon;
        icon = std::move(name);
    }
};

}  // namespace siphon
