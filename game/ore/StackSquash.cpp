/*
 * Compares the anchor's child count with the number already landed each late frame, and starts a
 * squash once a newer top child is close to its pickup slot. One piece is animated at a time, and
 * its stored scale is put back when the run ends, the piece leaves or another lands.
 */
#include "game/ore/StackSquash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ore/Stacker.h"

namespace siphon {

void StackSquash::Finish() {
    if (piece_) piece_->transform().SetLocalScale(shape_);
    piece_.Reset();
}

void StackSquash::LateUpdate() {
    const int count = transform().childCount();
    if (count < landed_) landed_ = count;  // sold or taken away
    if (piece_ && piece_->transform().parent() != &transform()) Finish();
    if (count > landed_) {
        Transform* top = transform().GetChild(count - 1);
        if (glm::distance(top->localPosition(), Stacker::PickupSlot(count - 1)) <= landedWithin) {
            landed_ = count;
            // The previous piece needs its scale back before piece_ and shape_ are overwritten.
            Finish();
            piece_ = top->gameObject();
            shape_ = top->localScale();
            t_ = 0.0f;
        }
    }
    if (!piece_) return;
    t_ += Time::deltaTime;
    const float u = seconds > 0.0f ? std::clamp(t_ / seconds, 0.0f, 1.0f) : 1.0f;
    if (u >= 1.0f) return Finish();
    // Flat at once, then back with a small overshoot; it keeps its volume roughly.
    const float squash = amount * std::cos(1.5f * 3.14159265f * u) * (1.0f - u);
    // At the start an amount of 0.35 gives about 0.65 of the height and 1.175 of the width.
    piece_->transform().SetLocalScale(
        shape_ * Vec3(1.0f + 0.5f * squash, 1.0f - squash, 1.0f + 0.5f * squash));
}

}  // namespace siphon
