#pragma once
// World-space triangles a navigation mesh is built from. A triangle's walkable
// side is the one (b - a) x (c - a) points to, which is the way Recast reads it.
#include <vector>

#include "engine/core/Math.h"

namespace siphon {

struct NavSourceMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  ///< three per triangle, into vertices

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }

    /// Appends one shape's triangles as they are.
    void Append(const std::vector<Vec3>& shapeVertices, const std::vector<int>& shapeIndices);
    /// Appends one shape's triangles turned to face outwards (closed solids) or
    /// mostly up (open surfaces such as terrain), whichever way the shape was wound.
    void AppendOriented(const std::vector<Vec3>& shapeVertices,
                        const std::vector<int>& shapeIndices);
};

}  // namespace siphon
