#pragma once
// The scene's antialiasing and resolution, read from graphics.json.
#include <string_view>

#include "engine/render/GraphicsSettings.h"

namespace siphon {

/// Fills `out` from the text; false (logged) when the text is unusable, and
/// out-of-range fields are logged and kept at their defaults.
bool ParseGraphicsSettings(std::string_view text, GraphicsSettings& out);
/// The shipped settings: graphics.json, or the defaults.
const GraphicsSettings& TunedGraphics();

}  // namespace siphon
