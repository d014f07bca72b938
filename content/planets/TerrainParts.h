#pragma once
// Building blocks shared by the baker and the running planet: the soil tile
// marker and the chunk objects.
#include <memory>

#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace siphon {

/// A soil tile's marker: a thin box collider tagged "VerCol" whose top is the
/// tile's surface, `tileSpacing` wide so that neighbours close the gaps.
Template MarkerTemplate(float tileSpacing);

/// The soil's material: white, so the vertex colours show the sections.
std::shared_ptr<Material> SoilMaterial();

}  // namespace siphon
