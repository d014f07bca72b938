#pragma once
// A small builder for the flat-shaded, vertex-coloured meshes of the
// character, its nozzles and vehicles. Parts are convex pieces placed in the
// model's own frame (y up, +z forward); one mesh can hold many parts, so a
// whole model draws with one material.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace siphon {

class MeshBuilder {
  public:
    /// A box of half size `half` centred on `center`, turned by `rotation`.
    MeshBuilder& Box(Vec3 center, Vec3 half, Vec4 color, Quat rotation = Identity());
    /// A frustum from `base` along `axis` for `length`: radius `r0` at the base, `r1` at the
    /// far end (0 makes a cone), with `sides` faces around.
    MeshBuilder& Tube(Vec3 base, Vec3 axis, float length, float r0, float r1, int sides,
                      Vec4 color);
    /// A low-poly ball: `rings` bands from pole to pole, `sides` around; `scale` squashes it.
    MeshBuilder& Ball(Vec3 center, float radius, int rings, int sides, Vec4 color,
                      Vec3 scale = Vec3(1.0f));

    bool empty() const { return vertices_.empty(); }
    std::shared_ptr<Mesh> Build(std::string name) const;

  private:
    /// One triangle, wound so that it faces away from `inside`.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec4 color);

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> colors_;
};

}  // namespace siphon
