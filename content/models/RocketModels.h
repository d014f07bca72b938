#pragma once
// The rocket and its launch pad, low-poly and vertex coloured, in their own
// frame (y up). The rocket stands 4.2 m tall on the pad's deck.
#include "content/models/LowPoly.h"

namespace siphon {

/// A round concrete pad 1.8 m across with a gantry on its -z side.
MeshBuilder LaunchPadMesh();
/// The rocket: body, nose cone, window, three fins and the nozzle at y = 0.
MeshBuilder RocketMesh();

inline constexpr float kLaunchPadDeck = 0.25f;  ///< m: the deck's height, where the rocket stands

}  // namespace siphon
