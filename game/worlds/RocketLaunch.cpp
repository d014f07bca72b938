/*
 * Plays the lift-off as one coroutine: a shake on the pad, then a climb under constant
 * acceleration, with the camera updated after each move of the model. Play starts it and ignores
 * calls while playing_ is set. Positions are offsets from the rest position read at the start, so
 * the shake leaves no drift behind.
 */
#include "game/worlds/RocketLaunch.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerCamera.h"

namespace siphon {

void RocketLaunch::Play() {
    if (playing_ || !rocket) return;
    playing_ = true;
    StartCoroutine(Fly());
}

Task RocketLaunch::Fly() {
    Transform& body = rocket->transform();
    const Vec3 rest = body.localPosition();
    if (flame) flame->Play();
    if (sound) sound->Play();
    // The player is hidden; the camera now belongs to the launch.
    if (follow) follow->deattach = true;
    if (follow && follow->cam) cameraFloor_ = follow->cam->transform().position().y;

    float t = 0.0f;
    while (t < ignition) {
        const float dt = Time::deltaTime;
        t += dt;
        const float shake = 0.03f * std::sin(t * 90.0f);
        body.SetLocalPosition(rest + Vec3(shake, 0.0f, -shake));
        FollowWithCamera(dt);
        co_await NextFrame{};
    }
    // The clock restarts so that the climb begins at height zero.
    t = 0.0f;
    while (t < flight) {
        const float dt = Time::deltaTime;
        t += dt;
        // At 7 m/s², two seconds of climb give 14 m.
        height_ = 0.5f * acceleration * t * t;
        body.SetLocalPosition(rest + Vec3(0.0f, height_, 0.0f));
        FollowWithCamera(dt);
        co_await NextFrame{};
    }
    if (flame) flame->Stop();
    playing_ = false;
}

void RocketLaunch::FollowWithCamera(float dt) {
    if (!follow || !follow->cam) return;
    Transform& rig = follow->cam->transform();
    const Vec3 target = rocket->transform().position();
    Vec3 away = rig.position() - target;
    away.y = 0.0f;
    // Directly above or below the rocket there is no horizontal direction, and normalizing a zero
    // vector would give NaN.
    if (glm::length(away) < 1e-3f) away = Vec3(0.0f, 0.0f, -1.0f);
    // Behind and a little below the rocket, so it climbs across the screen.
    Vec3 goal =
        target + glm::normalize(away) * cameraDistance + Vec3(0.0f, -0.3f * cameraDistance, 0.0f);
    goal.y = std::max(goal.y, cameraFloor_);  // never into the ground
    // Capped at 1 so a long frame cannot overshoot: 2.5 times 0.5 s would be 1.25.
    const float k = std::min(1.0f, cameraLag * dt);
    rig.SetPosition(rig.position() + (goal - rig.position()) * k);
    rig.LookAt(target);
}

}  // namespace siphon
