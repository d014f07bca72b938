#pragma once
// Simple meshes for tests, benchmarks and placeholders: flat faces, clockwise
// from the front, white vertex colours unless given.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace siphon {

/// A cube centred on the origin with edges of `size`; four vertices per face.
std::shared_ptr<Mesh> MakeCube(float size = 1.0f, Vec4 color = Vec4(1.0f));
/// A square in the xy plane facing -z (towards a camera behind it), edges of `size`.
std::shared_ptr<Mesh> MakeQuad(float size = 1.0f, Vec4 color = Vec4(1.0f));

}  // namespace siphon
