#pragma once
// The looks of the objects buried in a planet's soil: the break-apart boulder
// of dig ore (each part in four crack stages), the cash rocks and treasure
// stones, and the fossil bones. Low-poly, vertex coloured.
#include "content/models/LowPoly.h"

namespace siphon {

/// One of a boulder's three slices (`part` 0..2, bottom to top) at crack stage 0..3.
MeshBuilder DigObjectPartMesh(int part, int stage);
/// One of a cash object's three shells (`part` 0..2, outside first); treasure stones glitter gold.
MeshBuilder CashObjectPartMesh(int part, bool treasure);
/// A fossil bone, one of three shapes by `part`: skull, ribs, leg.
MeshBuilder FossilMesh(int part);

}  // namespace siphon
