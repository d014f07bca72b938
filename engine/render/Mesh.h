#pragma once
// Triangle mesh data: positions, normals, colours, texture coordinates and
// indices. Terrain chunks move their vertex positions while the player digs,
// so positions are versioned apart from everything else: the renderer then
// re-uploads only the positions, and only in frames where they changed.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace siphon {

class Mesh {
  public:
    /// What a render backend keeps for a mesh (GPU buffers); it dies with the mesh.
    class GpuCache {
      public:
        virtual ~GpuCache() = default;
    };

    explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// A separate copy of the data, as a chunk takes its own copy of a shared mesh.
    std::shared_ptr<Mesh> Clone() const;

    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec4>& colors() const { return colors_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    /// With the same vertex count only the positions are re-uploaded.
    void SetVertices(std::span<const Vec3> vertices);
    void SetNormals(std::span<const Vec3> normals);
    /// Per-vertex colours; empty means white.
    void SetColors(std::span<const Vec4> colors);
    void SetUV(std::span<const Vec2> uv);
    /// Three indices per triangle, clockwise seen from the front.
    void SetTriangles(std::span<const std::uint32_t> triangles);
    /// Edits positions in place; call MarkPositionsDirty() after.
    std::vector<Vec3>& MutableVertices() { return vertices_; }
    void MarkPositionsDirty() { ++positionsVersion_; }
    void Clear();

    /// Smooth normals: each vertex gets the area-weighted mean of its faces.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    /// Hint that the positions change often (terrain chunks).
    void MarkDynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }

    /// Empty when the mesh can be drawn; otherwise why not (an index past the
    /// last vertex, an attribute array of the wrong length).
    std::string Problem() const;

    std::uint64_t positionsVersion() const { return positionsVersion_; }
    /// Bumps when anything but the positions changes, or the vertex count does.
    std::uint64_t layoutVersion() const { return layoutVersion_; }

    // For render backends.
    GpuCache* gpuCache() const { return gpu_.get(); }
    void SetGpuCache(std::unique_ptr<GpuCache> cache) const { gpu_ = std::move(cache); }

  private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> colors_;
    std::vector<Vec2> uv_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    bool dynamic_ = false;
    std::uint64_t positionsVersion_ = 1;
    std::uint64_t layoutVersion_ = 1;
    mutable std::unique_ptr<GpuCache> gpu_;
};

}  // namespace siphon
