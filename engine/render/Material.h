#pragma once
// How a surface looks: a colour with alpha that multiplies the vertex colours,
// an optional glow, and whether it is lit and blended. Renderers share
// materials; MeshRenderer::material() gives one renderer a copy of its own.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace siphon {

/// Which side of its triangles a surface skips. Skipping the side that is
/// never seen halves the triangles a software rasteriser works through.
enum class FaceCulling { None, Back, Front };

class Material {
  public:
    explicit Material(std::string name = "Material", Vec4 color = Vec4(1.0f))
        : name(std::move(name)), color(color) {}

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    Vec4 color{1.0f};          ///< rgb times the vertex colours; a is the opacity
    Vec3 emission{0.0f};       ///< added after lighting, so glowing parts stay bright in shade
    bool transparent = false;  ///< blended in the back-to-front pass when its alpha is below 1
    bool unlit = false;        ///< colour as is, no light (icons, glows)
    /// The low-poly look: one normal and one colour per face (its last vertex's),
    /// even where faces share vertices; false blends normals and colours smoothly.
    bool flatShading = true;
    /// With flat shading: colours still blend between vertices, so colour
    /// bands on a shared-vertex grid (soil) have soft edges instead of teeth.
    bool smoothColors = false;
    /// Off by default: only a mesh whose winding is known may skip a side. Front
    /// faces wind clockwise as the viewer sees them (y up, z forward, x right).
    FaceCulling culling = FaceCulling::None;

    /// Drawn in the blended pass. A transparent material at full opacity stays
    /// in the opaque pass, where it is batched and writes depth.
    bool Blended() const { return transparent && color.a < 0.999f; }
};

}  // namespace siphon
