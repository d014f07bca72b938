#include "game/selling/CashPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace siphon {

void CashPool::Awake() {
    instance_ = this;
}

void CashPool::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

Transform* CashPool::GetFromPool(Transform* parent) {
    // Bills destroyed while pooled (a scene unloading) are dropped on the way.
    while (!pool.empty() && !pool.front()) pool.pop_front();
    if (pool.empty()) {
        if (!CashPrefab) {
            Log::Error("Cash pool: no bill template; no bill made");
            return nullptr;
        }
        GameObject* bill = CashPrefab.Instantiate(parent);
        return bill ? &bill->transform() : nullptr;
    }
    GameObject* bill = pool.front().Get();
    pool.pop_front();
    bill->transform().SetParent(parent, false);
    bill->SetActive(true);
    return &bill->transform();
}

void CashPool::AddToPool(GameObject* go) {
    if (!go) return;
    // A bill handed back twice would later serve two users at once.
    if (go->transform().parent() == &transform() && !go->activeSelf()) return;
    pool.emplace_back(go);
    go->transform().SetParent(&transform(), true);
    go->transform().SetLocalPosition(Vec3(0.0f));
    go->transform().SetLocalScale(Vec3(1.0f));
    go->SetActive(false);
}

int CashPool::IdleCount() const {
    int n = 0;
    for (const auto& bill : pool) n += bill ? 1 : 0;
    return n;
}

}  // namespace siphon
