#pragma once
// Shows or hides an optional scene object: a canvas piece or a marker that
// a scene may leave out.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace siphon {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace siphon
