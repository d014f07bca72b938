/*
 * Moves a camera rig that has a rest state: LateUpdate leaves it alone while the aim stays in the
 * screen box, and once the aim has left, follows until the rig is near its goal. The same rim
 * correction is added to both the goal and the aim, so holding back at the rim shifts the view
 * without turning it. A spare transform takes the wanted rotation first; the view ray is cast
 * along it and the rig then blends towards it.
 */
#include "game/player/PlayerCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace siphon {

void PlayerCamera::Awake() {
    instance = this;
}

Collider* PlayerCamera::fadedCollider() const {
    return inWay.Get();
}

void PlayerCamera::OnDestroy() {
    // Another camera may have taken the slot in its own Awake, so the slot is cleared only while
    // it still holds this one.
    if (instance == this) instance = nullptr;
}

Vec3 PlayerCamera::FollowSpot() const {
    const Transform& t = target->transform();
    const Vec3 p = t.position();
    if (!Spherical) return p + offSet;
    // On a dome the spot rises away from the planet's centre with the player.
    return p * dis + t.forward() * offSet.z + t.up() * offSet.y + t.right() * offSet.x;
}

Vec3 PlayerCamera::RimShift() const {
    if (rimRadius <= 0.0f || !lookTarget || !target) return Vec3(0.0f);
    const Vec3 look = lookTarget->transform().position();
    // The aim stays inside an ellipse within the rim: its far edge lies
    // rimMargin.x inside the rim ahead of the camera, its near edge rimMargin.y
    // behind, its sides rimMargin.z.
    Vec3 facing = look - FollowSpot();
    facing.y = 0.0f;
    const float facingLength = glm::length(facing);
    if (facingLength < 1e-4f) return Vec3(0.0f);
    facing /= facingLength;
    const Vec3 across(facing.z, 0.0f, -facing.x);
    const float front = std::max(0.0f, rimMargin.x), back = std::max(0.0f, rimMargin.y);
    // Half-lengths of the ellipse. With rimRadius 30 and rimMargin (10, 2, 4), along is 24, aside
    // is 26 and the centre lies 4 behind the axis, so the edges fall 20 ahead and 28 behind.
    const float along = rimRadius - 0.5f * (front + back);
    const float aside = rimRadius - std::max(0.0f, rimMargin.z);
    if (along <= 0.0f || aside <= 0.0f) return Vec3(0.0f);
    const Vec3 centre = facing * (0.5f * (back - front));
    const Vec3 fromCentre = look - centre;
    const float u = glm::dot(fromCentre, facing), v = glm::dot(fromCentre, across);
    const float reach = std::sqrt((u / along) * (u / along) + (v / aside) * (v / aside));
    if (reach <= 1.0f) return Vec3(0.0f);
    // Scales the offset back onto the ellipse. With those numbers an aim 32 ahead has u = 36 and
    // reach 1.5, so the shift is 36 * (1 / 1.5 - 1) = -12 and the aim lands at 20.
    return (facing * u + across * v) * (1.0f / reach - 1.0f);
}

Vec3 PlayerCamera::AimPoint() const {
    if (!lookTarget) return Vec3(0.0f);
    return lookTarget->transform().position() + RimShift();
}

Vec3 PlayerCamera::Goal() const {
    return FollowSpot() + RimShift();
}

bool PlayerCamera::LookPointOnScreen(Vec2& fromCentre) const {
    if (!myCamera || !lookTarget) return false;
    const Vec3 s = myCamera->WorldToScreenPoint(AimPoint());
    if (s.z <= 0.0f) return false;
    const Vec2 screen(static_cast<float>(std::max(1, Screen::width)),
                      static_cast<float>(std::max(1, Screen::height)));
    // As the canvas scales: the whole reference screen fits the real one.
    float scale = 1.0f;
    if (referenceScreen.x > 0.0f && referenceScreen.y > 0.0f)
        scale = std::min(screen.x / referenceScreen.x, screen.y / referenceScreen.y);
    // On a 1080 x 1200 screen the scale is min(1, 0.625), so 125 pixels from the centre count as
    // 200.
    fromCentre = (Vec2(s) - 0.5f * screen) / scale;
    return true;
}

void PlayerCamera::SetAlpha(Collider* collider, float alpha) {
    auto* renderer = collider->GetComponent<MeshRenderer>();
    if (!renderer) return;
    // The renderer's own copy: other objects sharing the material keep their look.
    Material* material = renderer->material();
    if (!material) return;
    material->transparent = true;
    material->color.a = alpha;
}

void PlayerCamera::CheckView() {
    Transform& d = decoy->transform();
    const Vec3 forward = d.forward();
    RaycastHit hit;
    if (Physics::Raycast(d.position() + forward * kViewRayStart, forward, kViewRayLength, layer,
                         hit)) {
        if (inWay.Get() == hit.collider) return;
        // The old blocker is whole again before the new one fades.
        if (inWay) SetAlpha(inWay.Get(), 1.0f);
        inWay = hit.collider;
        SetAlpha(hit.collider, kBlockedAlpha);
    } else if (inWay) {
        SetAlpha(inWay.Get(), 1.0f);
        inWay.Reset();
    }
}

void PlayerCamera::LateUpdate() {
    if (!target || deattach) return;
    Vec2 p{0.0f};
    const bool seen = LookPointOnScreen(p);
    if (!seen || std::fabs(p.x) > restBox.x || std::fabs(p.y) > restBox.y) {
        recenter = true;
    } else if (!recenter) {
        // Inside the box and at rest. A follow already under way goes on until the rig is within
        // kRestDistance of its goal, so it does not stop at the box's edge.
        return;
    }
    if (!cam) return;

    const float dt = Time::deltaTime;
    const Vec3 goal = Goal();
    Transform& rig = cam->transform();
    rig.SetLocalPosition(Lerp(rig.localPosition(), goal, Clamp01(smooth * dt)));

    if (decoy) {
        Transform& d = decoy->transform();
        // Takes the rig's new position first, so that the wanted rotation and the view ray start
        // from where the camera now is.
        d.SetLocalPosition(rig.localPosition());
        if (lookTarget) d.LookAt(AimPoint(), lookTarget->transform().forward());
        CheckView();
        rig.SetRotation(glm::slerp(rig.rotation(), d.rotation(), Clamp01(smooth * dt)));
    }
    if (glm::distance(rig.localPosition(), goal) < kRestDistance) recenter = false;
}

}  // namespace siphon
