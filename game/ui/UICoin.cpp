/*
 * Runs a coin through two phases that share its screen position: Fall moves it by its speeds, then
 * Home blends it from the turning point to the target. OnEnable starts the first phase with fresh
 * random speeds.
 */
#include "game/ui/UICoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CounterRoll.h"

namespace siphon {
namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;

}  // namespace

void UICoin::OnEnable() {
    xFac = Random::Range(-50.0f, 50.0f);
    yFac = Random::Range(20.0f, 100.0f);
    xRot = Random::Range(-1.0f, 1.0f);
    yRot = Random::Range(-1.0f, 1.0f);
    // A screen 1080 pixels wide gives 15.
    Factor = static_cast<float>(Screen::width) / 72.0f;
    homing_ = false;
}

// Call it after OnEnable, which would overwrite these speeds.
void UICoin::Launch(float x, float y) {
    xFac = x;
    yFac = y;
}

void UICoin::Update() {
    const float dt = Time::deltaTime;
    if (homing_)
        Home(dt);
    else
        Fall(dt);
}

void UICoin::Fall(float dt) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Per frame, as the burst was tuned: a small sideways speed may swing around 0.
    if (xFac > 0.0f)
        xFac -= kDrag;
    else if (xFac < 0.0f)
        xFac += kDrag;
    yFac -= kPull;
    Vec2 at = rect->ScreenPosition() + Vec2(xFac, yFac) * Factor * dt;
    rect->SetScreenPosition(at);

    angles_ += Vec2(xRot, yRot) * kSpinDegrees * dt;
    // The cosine fakes a turn in depth: 0 degrees is full size, 90 is edge-on, and beyond that the
    // coin is mirrored.
    transform().SetLocalScale(
        Vec3(std::cos(angles_.y * kDegToRad), std::cos(angles_.x * kDegToRad), 1.0f));

    // The leap tops out when the upward speed is used up: a yFac of 20 losing 1.5 a frame gets
    // there on frame 14.
    if (target && yFac <= 0.0f) {
        homing_ = true;
        homeTime_ = 0.0f;
        homeFrom_ = at;
        return;
    }
    if (at.y < kBelowScreen) Destroy(gameObject());
}

void UICoin::Home(float dt) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !target) {
        // The counter went away: the coin simply falls from here.
        homing_ = false;
        // The speeds were left untouched during the flight, so Fall picks up with those of the
        // leap's top.
        return;
    }
    homeTime_ += dt;
    const float u = Clamp01(homeTime_ / kHomeSeconds);
    // Slow at first, then quick into the counter.
    rect->SetScreenPosition(glm::mix(homeFrom_, target->ScreenPosition(), u * u));
    // Halfway through the time the coin has covered a quarter of the path and is at 0.8 of its
    // size.
    const float s = 1.0f - 0.4f * u;
    transform().SetLocalScale(Vec3(s, s, 1.0f));
    if (u < 1.0f) return;
    if (counter) counter->Pulse();
    Destroy(gameObject());
}

}  // namespace siphon
