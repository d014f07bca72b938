#pragma once
// The ore pieces' looks: a low-poly cut gem per value, sized and coloured by
// the catalogue, and the piece templates built on them (tag "Ore", a small
// sphere collider, a body and the Ore component with its Cost).
#include <array>
#include <memory>

#include "content/planets/PlanetParams.h"
#include "engine/core/Template.h"
#include "engine/render/Mesh.h"

namespace siphon {

/// A brilliant-like gem: a flat table, a crown, the girdle and a pointed
/// pavilion, `look.size` across, centred on its origin.
std::shared_ptr<Mesh> GemMesh(const GemLook& look);

/// The piece template of one value. Meshes and materials are shared by every
/// piece the template makes, so the renderer draws them together.
Template GemTemplate(const GemLook& look);

/// One template per value 1..13, at index value - 1.
std::array<Template, 13> GemTemplates(const std::array<GemLook, 13>& looks);

}  // namespace siphon
