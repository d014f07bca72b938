/*
 * Keeps a filtered triangle mesh in object space and hands it to Bullet as a scaled copy. SetMesh
 * drops bad triangles and marks the shape as changed; CreateShape builds the copy for a given
 * scale, and Bullet then reads that copy and indices_ in place. AppendWorldTriangles works from
 * the unscaled vertices and the object's current transform instead.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace siphon {

MeshCollider::MeshCollider() : Collider(ColliderType::Mesh) {}

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices)
    : Collider(ColliderType::Mesh) {
    SetMesh(std::move(vertices), std::move(indices));
}

MeshCollider::~MeshCollider() {
    // Bullet's mesh shape reads meshData_, which goes before the base class
    // would take the shape out of the world.
    LeaveWorld();
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    // Rounds down to full triangles, and a remainder counts as one dropped triangle. With 8
    // indices whole is 6, dropped starts at 1 and the log speaks of 3 triangles in all.
    std::size_t whole = indices.size() / 3 * 3;
    int dropped = static_cast<int>(indices.size() - whole) > 0 ? 1 : 0;
    std::vector<int> kept;
    kept.reserve(whole);
    // The range test has to come first, because the vertex is read right after it.
    auto usable = [&](int i) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
        Vec3 v = vertices[static_cast<std::size_t>(i)];
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    for (std::size_t t = 0; t < whole; t += 3) {
        if (usable(indices[t]) && usable(indices[t + 1]) && usable(indices[t + 2])) {
            kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
        } else {
            ++dropped;
        }
    }
    if (dropped > 0)
        Log::Warn("MeshCollider{}: dropped {} bad triangle(s) of {}",
                  gameObject() ? " on " + name() : std::string(), dropped,
                  (indices.size() + 2) / 3);
    // Vertices that no triangle uses any more stay in the list, so the kept indices need no
    // renumbering. The move must follow the filter loop, since usable reads the parameter.
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    ShapeChanged();
}

Collider::Dims MeshCollider::ScaledDims(Vec3) const {
    return {};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale) {
    // A mesh without triangles yields no Bullet shape, so the caller has to expect null.
    if (indices_.empty()) return nullptr;
    // The scale is baked into the copy, so a different scale needs a new shape.
    scaledVertices_.resize(vertices_.size() * 3);
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        Vec3 v = vertices_[i] * scale;
        scaledVertices_[i * 3] = v.x;
        scaledVertices_[i * 3 + 1] = v.y;
        scaledVertices_[i * 3 + 2] = v.z;
    }
    // The old shape, if any, is already out of the world and never reads the old data again.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), indices_.data(), int(3 * sizeof(int)), int(vertices_.size()),
        scaledVertices_.data(), int(3 * sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
    shape->setUserPointer(this);
    return shape;
}

void MeshCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                        std::vector<int>& indices) const {
    if (!gameObject() || indices_.empty()) return;
    const Mat4& m = gameObject()->transform().localToWorldMatrix();
    // Shifts this mesh's indices past the vertices already in the list: with 10 there, its index 0
    // becomes 10.
    int base = static_cast<int>(vertices.size());
    for (Vec3 v : vertices_) vertices.push_back(Vec3(m * Vec4(v, 1.0f)));
    // A mirroring scale turns the triangles inside out; swap two corners to keep them facing out.
    bool mirrored = glm::determinant(Mat3(m)) < 0.0f;
    for (std::size_t t = 0; t < indices_.size(); t += 3) {
        int a = base + indices_[t], b = base + indices_[t + 1], c = base + indices_[t + 2];
        // A scale of (-1, 1, 1) has determinant -1 and needs the swap; two negative axes cancel
        // out and do not.
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

}  // namespace siphon
