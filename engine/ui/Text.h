#pragma once
// A text label in the object's rect. Lines wrap at the rect's width (unless
// wrap is off) and may overflow it vertically. With bestFit the size shrinks,
// down to minFontSize, until the text fits the rect.
#include <string>

#include "engine/ui/Graphic.h"

namespace siphon {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// A copy of the text drawn behind it: a shadow at `distance`, or an outline
/// at the four diagonals of `distance`.
struct TextEffect {
    bool enabled = false;
    Color color{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 distance{2.0f, -2.0f};  ///< canvas units
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }  // labels let touches through unless asked

    std::string text;
    float fontSize = 48.0f;  ///< canvas units: the height of one line
    float lineSpacing = 1.0f;
    HorizontalAlign alignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10.0f;
    TextEffect outline;
    TextEffect shadow;
};

}  // namespace siphon
