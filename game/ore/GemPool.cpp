/*
 * Keeps idle ore pieces in one list per value and hands the oldest back out before building a new
 * one from the template. GetFromPool takes from the front and AddToPool appends at the back. Adopt
 * points the Ore components of a new piece at this pool, which is how a sold piece finds its way
 * back.
 */
#include "game/ore/GemPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ore/Ore.h"

namespace siphon {

void GemPool::Awake() {
    instance_ = this;
}

void GemPool::OnDestroy() {
    // A pool destroyed after another one has woken must not clear the newer registration.
    if (instance_ == this) instance_ = nullptr;
}

GameObject* GemPool::GetFromPool(int cost, Transform* parent, Vec3 point, Quat rotation) {
    if (cost < 1 || cost > kValues) {
        Log::Error("Gem pool: no pieces of value {}", cost);
        return nullptr;
    }
    auto& pool = pools[cost - 1];
    // Pieces destroyed while pooled (a scene unloading) are dropped on the way.
    while (!pool.empty() && !pool.front()) pool.erase(pool.begin());
    if (pool.empty()) {
        const Template& base = GemBases[cost - 1];
        if (!base) {
            Log::Error("Gem pool: no template for value {}", cost);
            return nullptr;
        }
        GameObject* made = base.Instantiate(parent, point, rotation);
        Adopt(made);
        return made;
    }
    GameObject* piece = pool.front().Get();
    pool.erase(pool.begin());
    piece->transform().SetParent(parent, true);
    // Waking the piece runs Ore::OnEnable, which turns a sold piece back into a loose, unlanded
    // one.
    piece->SetActive(true);
    piece->transform().SetPositionAndRotation(point, rotation);
    return piece;
}

void GemPool::AddToPool(int cost, GameObject* piece) {
    if (!piece) return;
    if (cost < 1 || cost > kValues) {
        Log::Error("Gem pool: no pool for value {}; the piece is destroyed", cost);
        Destroy(piece);
        return;
    }
    pools[cost - 1].emplace_back(piece);
    piece->transform().SetParent(&transform(), true);
    piece->transform().SetLocalPosition(Vec3(0.0f));
    piece->transform().SetLocalScale(Vec3(1.0f));
    piece->SetActive(false);
}

void GemPool::Adopt(GameObject* piece) {
    if (!piece) return;
    for (Ore* ore : piece->GetComponentsInChildren<Ore>(true)) ore->pool = this;
}

int GemPool::IdleCount(int cost) const {
    if (cost < 1 || cost > kValues) return 0;
    int n = 0;
    // Pieces destroyed while pooled keep their entry until GetFromPool reaches it, so they are
    // left out here.
    for (const auto& piece : pools[cost - 1]) n += piece ? 1 : 0;
    return n;
}

}  // namespace siphon
