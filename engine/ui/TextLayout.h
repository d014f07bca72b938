#pragma once
// Breaks a text into lines for a font size and a wrap width, measuring each
// line, so the drawer can align every line on its own.
#include <string_view>
#include <vector>

#include "engine/ui/DrawUtil.h"

namespace siphon {

struct TextLine {
    const char* begin;
    const char* end;
    float width;  ///< pixels, trailing spaces left out
};

struct TextBlock {
    std::vector<TextLine> lines;
    float sizePx = 0.0f;
    float lineHeight = 0.0f;  ///< distance between line tops
    float width = 0.0f;       ///< widest line
    float height = 0.0f;      ///< first line top to last line bottom
};

/// Lines end at '\n' and, when wrapWidth > 0, at the last word that fits.
TextBlock LayoutText(const ImFont& font, std::string_view text, float sizePx, float lineSpacing,
                     float wrapWidth);
/// The largest size from maxSizePx down to minSizePx at which the text fits the box.
TextBlock FitText(const ImFont& font, std::string_view text, float maxSizePx, float minSizePx,
                  float lineSpacing, float boxWidth, float boxHeight, bool wrap);

}  // namespace siphon
