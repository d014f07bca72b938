#pragma once
// Where a rect transform sits on the screen: a local frame (origin at the
// pivot, canvas units scaled by the canvas and by local scales) and the rect
// in that frame. UI rects never rotate, so a frame is an offset and a scale.
#include <cmath>

#include "engine/ui/Rect.h"

namespace siphon {

struct UiFrame {
    Vec2 origin{0.0f};  ///< screen pixels of the local origin
    Vec2 scale{1.0f};   ///< screen pixels per local unit
    Rect local;         ///< the rect, in local units

    Vec2 ToScreen(Vec2 p) const { return origin + scale * p; }
    Vec2 ToLocal(Vec2 screen) const {
        // A zero scale (an element shrunk to nothing) maps every point to its origin.
        auto safe = [](float s) { return std::fabs(s) < 1e-12f ? 1e-12f : s; };
        return (screen - origin) / Vec2(safe(scale.x), safe(scale.y));
    }
    Rect ScreenRect() const {
        Vec2 a = ToScreen(local.min), b = ToScreen(local.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

}  // namespace siphon
