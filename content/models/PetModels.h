#pragma once
// The pets' looks: small round critters with ears, a tail and big eyes, one
// look per pet index, low-poly and vertex coloured.
#include "engine/core/Template.h"

namespace siphon {

int PetLookCount();
/// The model of pet `index` (clamped to the known looks), trailing the point
/// it is created at.
Template PetTemplate(int index);

}  // namespace siphon
