#pragma once
// One fossil's stand on the museum's carousel: a plinth, the fossil's three
// bones as found pieces, their dark silhouettes, and the whole fossil shown
// once it is assembled.
#include "game/meta/MuseumMenu.h"

namespace siphon {

/// Builds the stand of fossil `fossil` under `parent` and returns its display parts; the
/// node itself is `item.mainBody`'s parent.
GameObject* BuildFossilStand(Transform& parent, int fossil, MuseumItem& item);

}  // namespace siphon
