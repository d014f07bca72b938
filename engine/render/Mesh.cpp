/*
 * Holds mesh data on the CPU and counts changes in two version numbers, one for positions and one
 * for layout, which a renderer can compare with what it last uploaded. Normals and bounds don't
 * follow the vertices by themselves: after moving them, call the Recalculate methods as needed.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

namespace siphon {

// The copy starts with fresh version numbers and no GPU cache, so it shares no buffers with the
// source.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>(name);
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->colors_ = colors_;
    copy->uv_ = uv_;
    copy->triangles_ = triangles_;
    copy->bounds_ = bounds_;
    copy->dynamic_ = dynamic_;
    return copy;
}

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    // Compared before the assignment, while the old count is still known: 100 vertices replaced by
    // 100 bump positions, by 101 bump layout.
    if (vertices.size() == vertices_.size()) {
        ++positionsVersion_;
    } else {
        ++layoutVersion_;
    }
    vertices_.assign(vertices.begin(), vertices.end());
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    normals_.assign(normals.begin(), normals.end());
    ++layoutVersion_;
}

void Mesh::SetColors(std::span<const Vec4> colors) {
    colors_.assign(colors.begin(), colors.end());
    ++layoutVersion_;
}

void Mesh::SetUV(std::span<const Vec2> uv) {
    uv_.assign(uv.begin(), uv.end());
}

void Mesh::SetTriangles(std::span<const std::uint32_t> triangles) {
    triangles_.assign(triangles.begin(), triangles.end());
    ++layoutVersion_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    ++layoutVersion_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sum(vertices_.size(), Vec3(0.0f));
    // Stopping at t + 2 ignores leftover indices: with 7 of them, two triangles are read.
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // A triangle with an index past the vertices is skipped, not read out of range.
        if (a >= sum.size() || b >= sum.size() || c >= sum.size()) continue;
        // In our left-handed frame a clockwise triangle faces along this cross product;
        // its length is twice the area, which weights larger faces more.
        Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (Vec3& n : sum) {
        float len = glm::length(n);
        // Vertices without faces, or whose faces cancel out, have no direction to normalise and
        // get the up vector.
        n = len > 1e-12f ? n / len : kUp;
    }
    normals_ = std::move(sum);
    ++layoutVersion_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Returns the first problem found; empty normals or colours are accepted, and so is a mesh with no
// data.
std::string Mesh::Problem() const {
    const std::size_t n = vertices_.size();
    if (triangles_.size() % 3 != 0)
        return fmt::format("{} indices is not a whole number of triangles", triangles_.size());
    if (!normals_.empty() && normals_.size() != n)
        return fmt::format("{} normals for {} vertices", normals_.size(), n);
    if (!colors_.empty() && colors_.size() != n)
        return fmt::format("{} colours for {} vertices", colors_.size(), n);
    for (std::uint32_t i : triangles_)
        if (i >= n) return fmt::format("index {} past the last of {} vertices", i, n);
    return {};
}

}  // namespace siphon
