#pragma once
// Puts the player into a planet scene: the rig at the planet's start spot,
// steered by the joystick over the lower part of the level's canvas, with the
// level state's `player` set.
#include "content/models/PlayerRig.h"

namespace siphon {

class ChunkManager;
class GameCanvas;
class GameObject;
class Scene;
struct PlanetData;

/// The canvas's joystick, or a new one spanning the lower screen behind its
/// buttons when it has none.
FloatingJoystick* CanvasJoystick(GameObject& canvasRoot);

/// Builds the player in `scene` (the active one) for `level`. Without planet
/// data the player stands at the world's top, logged; without a canvas it is
/// steered by the keyboard only.
PlayerRig AddPlayer(Scene& scene, ChunkManager& level, GameCanvas* canvas,
                    const PlanetData* planet);

}  // namespace siphon
