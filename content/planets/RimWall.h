#pragma once
// The rim's collision: a ring of thick boxes along the lip that holds the
// player (walking or riding) on the cap. A thin wall of triangles lets a body
// pressed into it at speed slip through the corner with the floor, and a body
// shoved up onto the lip walks off the planet; solid boxes that reach well
// below the floor, under a fence too high to climb, do neither.
#include "content/planets/PlanetData.h"

namespace siphon {

class GameObject;

struct RimWallShape {
    float innerRadius = 0.0f;  ///< m from the planet's axis to the wall's inner face
    float thickness = 1.5f;    ///< m outwards
    float belowFloor = 3.0f;   ///< m the wall reaches under its lowest foot
    float boxLength = 2.0f;    ///< m of rim per box, about
    float fenceHeight = 6.0f;  ///< m the fence rises over the rim's top
};

/// Adds the boxes under `rim`, one child object per box, tagged and layered
/// like `rim`, and as many fence boxes over them under `fence`, layered like
/// `fence` (a layer only the player meets, so that pieces still land on the
/// lip). The inner face and the top follow the rim mesh's vertices. Returns
/// the number of rim boxes (0 when the mesh is not a rim).
int AddRimWall(GameObject& rim, const MeshArrays& rimMesh, GameObject& fence,
               RimWallShape shape = {});

}  // namespace siphon
