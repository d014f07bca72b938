#include "engine/nav/NavSourceMesh.h"

#include <cmath>
#include <utility>

namespace siphon {
namespace {

bool ValidTriangle(const std::vector<Vec3>& v, const std::vector<int>& idx, size_t t) {
    for (size_t k = 0; k < 3; ++k) {
        int i = idx[t + k];
        if (i < 0 || i >= static_cast<int>(v.size())) return false;
    }
    return true;
}

}  // namespace

void NavSourceMesh::Append(const std::vector<Vec3>& shapeVertices,
                           const std::vector<int>& shapeIndices) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), shapeVertices.begin(), shapeVertices.end());
    // Indices out of the shape's range become -1 so the build skips (and reports) them.
    size_t count = shapeIndices.size() / 3 * 3;
    // Room for exactly these: the cache keeps one mesh per collider for as long as the
    // planet stands, and growing by doubling left a box's 36 indices in room for 64.
    indices.reserve(indices.size() + count);
    for (size_t t = 0; t < count; t += 3) {
        bool ok = ValidTriangle(shapeVertices, shapeIndices, t);
        for (size_t k = 0; k < 3; ++k) indices.push_back(ok ? base + shapeIndices[t + k] : -1);
    }
}

void NavSourceMesh::AppendOriented(const std::vector<Vec3>& shapeVertices,
                                   const std::vector<int>& shapeIndices) {
    size_t first = indices.size();
    Append(shapeVertices, shapeIndices);
    if (indices.size() == first) return;

    // A closed surface has no net normal, so its volume's sign tells the winding;
    // an open one (terrain, a dome) is walked on the side its normals mostly face.
    Vec3 origin(0.0f);
    for (const Vec3& v : shapeVertices) {
        if (std::isfinite(v.x + v.y + v.z)) {
            origin = v;
            break;
        }
    }
    double volume = 0.0, area = 0.0, upward = 0.0;
    for (size_t t = first; t + 2 < indices.size(); t += 3) {
        if (indices[t] < 0) continue;
        Vec3 a = vertices[indices[t]] - origin;
        Vec3 b = vertices[indices[t + 1]] - origin;
        Vec3 c = vertices[indices[t + 2]] - origin;
        Vec3 n = glm::cross(b - a, c - a);
        if (!std::isfinite(n.x + n.y + n.z)) continue;  // the build reports these
        volume += glm::dot(a, glm::cross(b, c));
        area += glm::length(n);
        upward += n.y;
    }
    bool open = std::fabs(upward) > 0.01 * area;
    bool flip = open ? upward < 0.0 : volume < 0.0;
    if (!flip) return;
    for (size_t t = first; t + 2 < indices.size(); t += 3)
        std::swap(indices[t + 1], indices[t + 2]);
}

}  // namespace siphon
