/*
 * Steps a body towards its target each frame and destroys it once it is within arriveDistance;
 * SetTarget starts the flight and adds the spin if there is a rigid body.
 */
#include "game/player/ToTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace siphon {

void ToTarget::SetTarget(GameObject* _target) {
    target = _target;
    if (auto* rb = GetComponent<Rigidbody>())
        rb->AddTorque(Random::insideUnitSphere() * spin, ForceMode::Impulse);
}

void ToTarget::Update() {
    // A target that is gone leaves the body where it is.
    if (!target) return;
    Transform& self = transform();
    const Vec3 goal = target->transform().position();
    self.SetPosition(MoveTowards(self.position(), goal, flySpeed * Time::deltaTime));
    // Measured after the step, so an arrival counts in the same frame.
    if (glm::distance(self.position(), goal) < arriveDistance) Destroy(gameObject());
}

}  // namespace siphon
