/*
 * Turns a bumped coin into a one-second flight to the on-screen counter, then pays one coin and
 * destroys the object. The collision leads to Collect, which strips the physics and starts the Fly
 * coroutine.
 */
#include "game/sidelevels/DungeonCoin.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SetShown.h"
#include "game/core/Tags.h"
#include "game/levels/ChunkManager.h"

namespace siphon {

void DungeonCoin::OnCollisionEnter(const Collision& collision) {
    if (IsPlayer(collision.gameObject)) Collect();
}

void DungeonCoin::Collect() {
    if (collected_) return;
    collected_ = true;
    SetShown(Effect, false);
    // Without colliders and body, physics can't push against the positions Fly sets.
    for (Collider* c : gameObject()->GetComponents<Collider>()) Destroy(c);
    if (auto* body = GetComponent<Rigidbody>()) Destroy(body);
    StartCoroutine(Fly());
}

Task DungeonCoin::Fly() {
    Vec3 target(0.0f, 0.0f, kCounterDepth);
    if (CoinUI) {
        const Vec2 pixel = CoinUI->ScreenPosition();
        target = Vec3(pixel.x, pixel.y, kCounterDepth);
    }
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::deltaTime;
        const float f = std::clamp(t, 0.0f, 1.0f);
        Camera* cam = Camera::main();
        Transform& me = transform();
        // Recomputed each frame so the goal follows a moving camera.
        const Vec3 goal = cam ? cam->ScreenToWorldPoint(target) : me.position();
        // Mixes from the current position, so the pull compounds: at f 0.1 and then 0.2, 0.9 * 0.8
        // = 72% of the way is left. At f 1 the coin is exactly on the goal.
        me.SetPosition(glm::mix(me.position(), goal, f));
        me.SetRotation(glm::slerp(me.rotation(), Identity(), f));
        co_await NextFrame{};
    }
    if (level) level->UpdateCoins(1);
    Destroy(gameObject());
}

}  // namespace siphon
