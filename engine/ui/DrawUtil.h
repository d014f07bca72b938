#pragma once
// Small pieces shared by the canvas drawing code (Dear ImGui draw lists).
#include <imgui.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace siphon {

inline ImU32 ToImU32(Color c) {
    auto channel = [](float v) {
        return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

struct ImRectF {
    ImVec2 min;
    ImVec2 max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

/// Our screen pixels (origin bottom-left, y up) to ImGui's display
/// coordinates (origin top-left, y down), which may be scaled when the
/// display size differs from the screen size (high-density windows).
struct ScreenToImGui {
    float kx = 1.0f;
    float ky = 1.0f;
    float height = 0.0f;

    static ScreenToImGui FromDisplay(ImVec2 displaySize) {
        ScreenToImGui c;
        float w = static_cast<float>(std::max(1, Screen::width));
        float h = static_cast<float>(std::max(1, Screen::height));
        c.height = h;
        c.kx = displaySize.x > 0.0f ? displaySize.x / w : 1.0f;
        c.ky = displaySize.y > 0.0f ? displaySize.y / h : 1.0f;
        return c;
    }
    ImVec2 Point(Vec2 p) const { return {p.x * kx, (height - p.y) * ky}; }
    ImRectF Convert(const Rect& r) const {
        return {{r.min.x * kx, (height - r.max.y) * ky}, {r.max.x * kx, (height - r.min.y) * ky}};
    }
};

}  // namespace siphon
