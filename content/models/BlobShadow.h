#pragma once
// A round soft shadow on the ground under a character or a station: a dark
// disc that fades out to its rim. Cheap where real shadows are not: one small
// blended draw, and it grounds the model on the soil.
#include "engine/core/GameObject.h"

namespace siphon {

/// A child of `parent` lying flat at `height` m above its origin (the feet).
GameObject* AddBlobShadow(Transform& parent, float radius, float opacity = 0.45f,
                          float height = 0.04f);

}  // namespace siphon
