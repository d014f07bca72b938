#pragma once
// Queries on the navigation meshes of the running game, for code that has no
// agent: where the mesh is near a point, paths between points, and counts for
// the developer overlay.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace siphon {

struct NavMeshHit {
    Vec3 position{0.0f};    ///< the nearest point on a mesh
    float distance = 0.0f;  ///< m from the point asked about
    bool hit = false;
};

class NavMesh {
  public:
    /// Nearest point on any mesh within `maxDistance` m of `sourcePosition`.
    static bool SamplePosition(Vec3 sourcePosition, float maxDistance, NavMeshHit& hit);
    /// Path between two points near the mesh; true unless the path is invalid.
    static bool CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path);

    static int PolygonCount();
    static int AgentCount();
};

}  // namespace siphon
