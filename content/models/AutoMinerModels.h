#pragma once
// The auto-miner's looks: the machine with its drill and chute, its upgrade
// post, and the energy spark that flies to it while the pad is paid.
#include "content/models/LowPoly.h"
#include "engine/core/Template.h"

namespace siphon {

/// The machine: a 1.4 m housing with a drill under it and a chute to +x.
MeshBuilder AutoMinerMesh();
/// The upgrade post beside the machine.
MeshBuilder AutoMinerPostMesh();
/// A small glowing spark that flies to its target and is gone.
Template EnergyRocketTemplate();

}  // namespace siphon
