#pragma once
// A static triangle mesh given as vertex positions in the object's own space
// and three indices per triangle. It collides with bodies but never moves
// with one: on an object under a Rigidbody it is logged and left out.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace siphon {

class MeshCollider : public Collider {
  public:
    MeshCollider();
    MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices);
    ~MeshCollider() override;

    /// Replaces the mesh. Triangles with an index out of range or a vertex
    /// that is not finite are logged and dropped; a trailing partial
    /// triangle is dropped too.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    void AppendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<int>& indices) const override;

  protected:
    Dims ScaledDims(Vec3 scale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) override;

  private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    // Bullet reads the scaled copy in place, so it lives as long as the shape.
    std::vector<float> scaledVertices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
};

}  // namespace siphon
