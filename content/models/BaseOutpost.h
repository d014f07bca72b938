#pragma once
// The outpost: a small decorative base on the rim's lip behind the rocket pad,
// a grey platform with a white hut, a name sign over it and a warm lamp at its
// door. Its colours, name and lamp come from its SCG_Base_Controller, so a
// designer can retint it while the game runs. Nothing in play touches it.
#include "content/models/LowPoly.h"
#include "engine/core/Math.h"

namespace siphon {

class GameCanvas;
class SCG_Base_Controller;
struct PlanetData;

/// The platform (the first part, tinted by the base colour) and the hut's
/// walls (the second part, tinted by the walls colour), as meshes in the
/// model's frame (y up, the door towards +z).
MeshBuilder OutpostBaseMesh();
MeshBuilder OutpostWallsMesh();

/// Builds the outpost on the rim's lip in the direction of `near` from the
/// planet's axis, facing the cap's centre, with its sign on `canvas` (none
/// without one). Null, logged, when the planet has no rim to stand on.
SCG_Base_Controller* BuildOutpost(const PlanetData& planet, Vec3 near, GameCanvas* canvas);

}  // namespace siphon
