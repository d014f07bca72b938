#pragma once
// The procedural icons of the canvas, drawn with draw-list primitives into the
// largest square centred in a rect. Each has its own colours, tinted by `tint`.
#include <string_view>

#include "engine/ui/DrawUtil.h"

namespace siphon {

/// Draws the icon; false (and nothing drawn) for an unknown name.
bool DrawIcon(ImDrawList* list, std::string_view name, const ImRectF& rect, Color tint);
/// What an unknown icon looks like: a crossed box.
void DrawMissingIcon(ImDrawList* list, const ImRectF& rect, Color tint);

}  // namespace siphon
