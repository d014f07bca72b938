#pragma once
// The hired workers and their station. A worker wears an orange hard hat and
// blue overalls with a tool crate on its back, so it never passes for the
// player at a glance; the second worker's hat is yellow.
#include "content/models/LowPoly.h"

namespace siphon {

/// A worker standing on its origin, facing +z; `index` 1 or 2 picks the hat.
MeshBuilder WorkerMesh(int index);
/// The worker station: a hut with a ladder sign and a bench for two.
MeshBuilder WorkerStationMesh();

}  // namespace siphon
