#pragma once
// Radial fills: whatever was drawn into a scratch draw list is cut down to the
// sector that the fill amount covers and copied into the real list, so any
// shape or icon can fill like a clock hand sweeping round.
#include "engine/ui/DrawUtil.h"

namespace siphon {

struct RadialSector {
    ImVec2 center;
    float radius;      ///< reaches past every corner of the filled rect
    float startAngle;  ///< radians, ImGui's frame: 0 right, pi/2 down
    float sweep;       ///< radians, positive clockwise on screen
};

/// Origin 0 bottom, 1 right, 2 top, 3 left; `amount` 0..1 of a full turn.
RadialSector MakeRadialSector(const ImRectF& rect, int fillOrigin, bool clockwise, float amount);
/// Appends the triangles of `source` (one draw command, as a fresh scratch
/// list holds) that lie inside the sector to `target`.
void AppendClippedToSector(const ImDrawList& source, const RadialSector& sector,
                           ImDrawList& target);

}  // namespace siphon
