#include "game/sidelevels/BonusCash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animation.h"

namespace siphon {

void BonusCash::Collect() {
    if (collected_) return;
    collected_ = true;
    for (Collider* c : gameObject()->GetComponents<Collider>()) Destroy(c);
    if (auto* body = GetComponent<Rigidbody>()) Destroy(body);
    // The bill stops its idle bobbing and only flies.
    if (auto* idle = GetComponent<Animation>()) idle->Stop();
    StartCoroutine(Fly());
}

Task BonusCash::Fly() {
    // The counter's usual place, the upper right corner, when the level shows none.
    const ITerrainLevel* owner = level.Get();
    const Vec2 fallback(0.9f * static_cast<float>(Screen::width),
                        0.9f * static_cast<float>(Screen::height));
    const Vec2 pixel = owner ? owner->CashCounterPixel().value_or(fallback) : fallback;
    const Vec3 target(pixel.x, pixel.y, kCounterDepth);
    float t = 0.0f;
    while (t < kFlight) {
        t += Time::deltaTime;
        // Each step starts where the bill is, so it eases in and ends on the counter.
        Camera* cam = Camera::main();
        const Vec3 goal = cam ? cam->ScreenToWorldPoint(target) : transform().position();
        const float f = Clamp01(t / kFlight);
        transform().SetPosition(Lerp(transform().position(), goal, f));
        transform().SetRotation(glm::slerp(transform().rotation(), Identity(), f));
        co_await NextFrame{};
    }
    paid_ = true;
    if (ICashPayee* wallet = payee.Get()) wallet->UpdateCash(cashValue);
    Destroy(gameObject());
}

}  // namespace siphon
