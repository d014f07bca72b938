/*
 * Dips the stack anchor briefly when a new top piece comes close enough to its slot. LateUpdate
 * compares the child count with landed_ to notice pieces still flying in, and a landing restarts
 * the timer t_ that drives the dip.
 */
#include "game/ore/StackBounce.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ore/Stacker.h"

namespace siphon {

void StackBounce::Start() {
    rest_ = transform().localPosition();
    landed_ = transform().childCount();
}

void StackBounce::LateUpdate() {
    const int count = transform().childCount();
    if (count < landed_) landed_ = count;  // sold or taken away
    if (count > landed_) {
        const Transform* top = transform().GetChild(count - 1);
        if (glm::distance(top->localPosition(), Stacker::PickupSlot(count - 1)) <= landedWithin) {
            // Only the top piece is measured, so several arriving together give one dip.
            landed_ = count;
            t_ = 0.0f;
        }
    }
    if (t_ < 0.0f) return;
    t_ += Time::deltaTime;
    const float u = seconds > 0.0f ? std::clamp(t_ / seconds, 0.0f, 1.0f) : 1.0f;
    // Down at once, then back with a small overshoot.
    const float dip = std::sin(3.14159265f * (1.0f - u)) * (1.0f - u);
    transform().SetLocalPosition(rest_ - Vec3(0.0f, depth * dip, 0.0f));
    if (u >= 1.0f) t_ = -1.0f;
}

}  // namespace siphon
