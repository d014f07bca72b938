/*
 * Turns text into measured lines and, for FitText, repeats that at smaller sizes until the block
 * fits. The lines point into the caller's text rather than copying it, so that text must outlive
 * the block and stay unchanged.
 */
#include "engine/ui/TextLayout.h"

#include <cfloat>

namespace siphon {
namespace {

const char* NextCharacter(const char* s, const char* end) {
    ++s;
    while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;  // UTF-8 continuation
    return s;
}

}  // namespace

TextBlock LayoutText(const ImFont& font, std::string_view text, float sizePx, float lineSpacing,
                     float wrapWidth) {
    TextBlock block;
    block.sizePx = sizePx;
    block.lineHeight = sizePx * lineSpacing;
    if (text.empty() || sizePx <= 0.0f) return block;
    const char* s = text.data();
    const char* end = s + text.size();
    const float scale = font.FontSize > 0.0f ? sizePx / font.FontSize : 1.0f;
    while (s < end) {
        const char* lineEnd = s;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        bool wrapped = false;
        if (wrapWidth > 0.0f) {
            const char* brk = font.CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth);
            // Taking at least one character keeps the loop moving. On a blank line this lands past
            // lineEnd and is ignored by the next test.
            if (brk <= s) brk = NextCharacter(s, lineEnd);  // a word wider than the box
            if (brk < lineEnd) {
                lineEnd = brk;
                wrapped = true;
            }
        }
        const char* visibleEnd = lineEnd;
        while (visibleEnd > s && (visibleEnd[-1] == ' ' || visibleEnd[-1] == '\r')) --visibleEnd;
        float width = font.CalcTextSizeA(sizePx, FLT_MAX, 0.0f, s, visibleEnd).x;
        block.lines.push_back({s, visibleEnd, width});
        block.width = std::max(block.width, width);
        s = lineEnd;
        if (wrapped) {
            while (s < end && *s == ' ') ++s;  // the break's spaces start no line
        } else if (s < end) {
            // A final newline adds no empty line after it, as the loop ends here.
            ++s;  // the '\n'
        }
    }
    float n = static_cast<float>(block.lines.size());
    // Three lines of 20 pixels with spacing 1.5 take 2 * 30 + 20 = 80.
    block.height = n > 0.0f ? (n - 1.0f) * block.lineHeight + sizePx : 0.0f;
    return block;
}

TextBlock FitText(const ImFont& font, std::string_view text, float maxSizePx, float minSizePx,
                  float lineSpacing, float boxWidth, float boxHeight, bool wrap) {
    float size = maxSizePx;
    minSizePx = std::max(1.0f, std::min(minSizePx, maxSizePx));
    while (true) {
        TextBlock block = LayoutText(font, text, size, lineSpacing, wrap ? boxWidth : 0.0f);
        // Half a pixel of slack absorbs rounding in the measured sizes.
        bool fits = block.height <= boxHeight + 0.5f && block.width <= boxWidth + 0.5f;
        if (fits || size <= minSizePx) return block;
        // Each step takes off 5 percent, at least one pixel: 48, 45.6, 43.32. The size lands
        // exactly on the minimum, which ends the loop even if the text still overflows.
        size = std::max(minSizePx, size - std::max(1.0f, size * 0.05f));
    }
}

}  // namespace siphon
