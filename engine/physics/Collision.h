#pragma once
// What a solid contact reports to OnCollisionEnter: the other side and where
// the two first touched.
#include "engine/core/Math.h"

namespace siphon {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body; null for a static collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Vec3 point{0.0f};                  ///< m, a contact point in world space
    Vec3 normal{0.0f};                 ///< unit, from the other collider towards this one
    Vec3 relativeVelocity{
        0.0f};  ///< m/s, the other's velocity minus this one's, before the contact was solved
};

}  // namespace siphon
