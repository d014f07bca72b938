/*
 * Turns the animator's parameters into a pose for the skin now shown. The pace drives a looping
 * step phase, and a vehicle-change trigger starts a hop timer. Both advance before the skin is
 * looked up, so they keep running while there is no model to pose.
 */
#include "game/player/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "game/player/PlayerCtrl.h"

namespace siphon {

void CharacterMotion::LateUpdate() {
    if (!animator || !player) return;
    const float dt = Time::deltaTime;
    // "Speed" keeps falling below zero while the player stands: that is no speed.
    const float pace = std::clamp(animator->GetFloat("Speed"), 0.0f, 1.0f);
    phase_ = std::fmod(phase_ + pace * stepsPerSecond * dt, 1.0f);
    if (animator->ConsumeTrigger("VehicleChange")) hop_ = 0.0f;

    float lift = 0.0f;
    if (hop_ >= 0.0f) {
        hop_ += dt;
        const float u = std::min(hop_ / std::max(hopTime, 1e-3f), 1.0f);
        // A parabola that is 0 at both ends and peaks at u = 0.5: with hopTime 0.3, 0.15 s in
        // gives 4 * 0.5 * 0.5 = 1 times hopHeight.
        lift = hopHeight * 4.0f * u * (1.0f - u);
        if (u >= 1.0f) hop_ = -1.0f;
    }

    const int skin = player->currentSkinIndex();
    if (skin < 0 || skin >= static_cast<int>(player->SkinSets.size())) return;
    GameObject* model = player->SkinSets[skin].Get();
    if (!model) return;
    const float swing = std::sin(phase_ * 6.2831853f);
    Transform& root = model->transform();
    Vec3 at = root.localPosition();
    at.y = restHeight + lift + bob * pace * std::fabs(swing);
    root.SetLocalPosition(at);
    const float legAngle = legSwing * pace * swing;
    if (Transform* leg = root.Find("LegL")) leg->SetLocalRotation(AngleAxis(legAngle, kRight));
    if (Transform* leg = root.Find("LegR")) leg->SetLocalRotation(AngleAxis(-legAngle, kRight));
}

}  // namespace siphon
