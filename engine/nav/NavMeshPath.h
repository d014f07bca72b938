#pragma once
// A path found on a navigation mesh: whether it reaches its target, and the
// corners an agent walks through, from its start to its end.
#include <vector>

#include "engine/core/Math.h"

namespace siphon {

enum class NavMeshPathStatus {
    Complete,  ///< ends at the target
    Partial,   ///< the target is on the mesh but cannot be reached; ends as close as it can
    Invalid,   ///< no path: the start or the target is off every mesh
};

class NavMeshPath {
  public:
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners;  ///< start first, end last

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

}  // namespace siphon
