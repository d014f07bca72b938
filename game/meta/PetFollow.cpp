#include "game/meta/PetFollow.h"

#include "engine/core/GameObject.h"

namespace siphon {

void PetFollow::LateUpdate() {
    if (!Target) return;
    Transform& self = transform();
    // Where the pet stood last frame: it rides on the player's anchor, so its
    // own position has already moved with the player and would never trail.
    const Vec3 at = placed_ ? last_ : self.position();
    // The pet walks on the ground under its target.
    const Vec3 point = Target->transform().position();
    Vec3 toPoint = point - at;
    const float distance = glm::length(toPoint);
    const Vec3 dir = distance > 0.00001f ? toPoint / distance : Vec3(0.0f);
    Vec3 next = at;
    if (!placed_ || distance > minDis) {
        next = point - dir * minDis;
        placed_ = true;
    }
    self.SetPosition(next);
    last_ = next;
    Vec3 flat(dir.x, 0.0f, dir.z);
    if (glm::length(flat) > 0.00001f) self.SetRotation(LookRotation(glm::normalize(flat), kUp));
}

}  // namespace siphon
